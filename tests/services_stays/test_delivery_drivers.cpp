// The drivers of a rental line's delivery and pickup: the mode, the vehicle text and the message
// to the driver, the save over several lines with its spreading to pairs and swaps in one
// transaction, the two correction dialogs and the queue of text messages.

#include "StaysFixture.h"
#include "platform/data/FBError.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/stays/RentalDrivers.h"
#include "services/stays/cadAlterarCacambaRules.h"
#include "services/stays/cadAlterarCacambaU.h"
#include "services/stays/cadAlterarMotoristaU.h"
#include "services/stays/cadInformaMotoristaRules.h"
#include "services/stays/cadInformaMotoristaU.h"
#include "services/stays/cadSMSRules.h"
#include "services/stays/cadSMSU.h"
#include "services/stays/relCacambasLocadasU.h"
#include "services/stays/relFaturaLocacaoU.h"
#include "tests/support/Golden.h"

#include <functional>

namespace {

namespace DrvR = cadInformaMotoristaRules;
namespace DrvS = RentalDrivers;

// The time has no seconds because a screen test types it as "01/07/2026 09:30" and the queries
// then look for an exactly equal timestamp.
const QDateTime kDrvTime(QDate(2026, 7, 1), QTime(9, 30));

// Seeds the contrasts the tests rest on. Driver 10 has a phone and vehicle 100, driver 11 has
// neither; vehicle 100 has a plate, vehicle 101 just a chassis number. Sales 1 and 2 start without
// lines, so a test adds what it needs through AddLine.
class DeliveryDrivers : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddCustomer(1, "ACME LTDA");
        // The trade name differs from the registered name, so a message with "CLI=ACME" shows
        // which of the two was used.
        Exec("UPDATE CLIENTES SET FANTASIA = 'ACME' WHERE COD_CLIENTE = 1");
        AddDriver(10, "ZECA", "(11) 5555-0001", 100);
        AddDriver(11, "BETO", QString(), 0);
        Exec(
            "INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_DESCRICAO, VEIC_FABRICANTE, VEIC_MODELO, VEIC_PLACA, VEIC_STATUS) "
            "VALUES (100, 'CAMINHAO', 'VW', '8.150', 'ABC1D23', 'ATIVO')");
        Exec("INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_DESCRICAO, VEIC_CHASSIS, VEIC_STATUS) VALUES (101, "
             "'POLIGUINDASTE', "
             "'9BW000', 'ATIVO')");
        AddSale(1, "ORÇAMENTO");
        AddSale(2, "ORÇAMENTO");
    }
    void TearDown() override { vcltest::Verify(); }
    // Adds a plain employee first and then turns the row into a driver. A vehicle of 0 is stored
    // as NULL, which is how a driver without a vehicle of his own is set up.
    void AddDriver(int code, const QString& name, const QString& phone, int vehicle)
    {
        AddEmployee(code, name);
        Exec("UPDATE FUNCIONARIO SET FUNC_TRANSPORTADOR_SN = 'S', TELEFONE1 = ?, VEIC_CODIGO = ? WHERE COD_FUNCIONARIO "
             "= ?",
             {phone, vehicle > 0 ? QVariant(vehicle) : QVariant(QMetaType(QMetaType::Int)), code});
    }
    // A combined code of 0 becomes NULL, so the line belongs to no pair; two lines of a sale with
    // the same code form one. With ended set, FIM is one day before kDrvTime, 30/06/2026 09:30,
    // otherwise it stays NULL and the line is still open.
    void AddLine(int sale, int item, const QString& kind, int combined = 0, bool ended = false)
    {
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_TIPO_RETIRADA, VENDAITEM_CODCOMBINADA, FIM) "
             "VALUES (?, ?, ?, ?, ?)",
             {sale, item, kind, combined > 0 ? QVariant(combined) : QVariant(QMetaType(QMetaType::Int)),
              ended ? QVariant(kDrvTime.addDays(-1)) : QVariant(QMetaType(QMetaType::QDateTime))});
    }
    // Gives the line as one text in the order delivery driver, pickup driver, delivery vehicle,
    // pickup vehicle, with NULL shown as nothing: "10 |  | 100 | " is driver 10 delivering with
    // vehicle 100. A line that does not exist gives an empty string instead of a failure here.
    QString Drivers(int sale, int item)
    {
        return Rows(QString("SELECT COD_FUNCIONARIO, COD_FUNCIONARIO2, VEIC_CODIGO_ENTREGA, VEIC_CODIGO_RETIRADA FROM "
                            "VENDAITEM WHERE NOTA_FISCAL = %1 AND COD_VENDAITEM = %2")
                        .arg(sale)
                        .arg(item))
            .value(0);
    }
    // Builds a delivery assignment in which the last line given is the one shown on the screen.
    // The list must not be empty, since back() on an empty vector is undefined. Driver 0 means
    // that the driver is cleared, while vehicle 100 and user 7 are filled in regardless.
    DrvS::TDriverAssignment Delivery(std::vector<DrvS::TLine> lines, int driver)
    {
        DrvS::TDriverAssignment a;
        a.Lines = std::move(lines);
        // Read from a.Lines and not from the parameter, which has just been moved from.
        a.Shown = a.Lines.back();
        a.DeliveryDriver = driver;
        a.Time = kDrvTime;
        a.Vehicle = 100;
        a.User = 7;
        return a;
    }
};

// RET is a pickup even while the line is open, and TRC becomes one once the line has ended. ENT
// stays a delivery even with an end date, and so does a line with no kind.
TEST_F(DeliveryDrivers, ModeFollowsTheMovementAndTheEnd)
{
    const struct {
        const char* kind;
        bool ended, pickup;
    } cases[] = {
        {"RET", false, true}, {"TRC", true, true}, {"TRC", false, false}, {"ENT", true, false}, {"", false, false}};
    for (const auto& c : cases)
        EXPECT_EQ(DrvR::ModoRetirada(c.kind, c.ended ? kDrvTime : QDateTime()), c.pickup) << c.kind << c.ended;
}

// Covers the fallbacks as well as the plain case. An inactive vehicle gives an empty text although
// it has a description, a driver without a vehicle gives -1 and not 0, and a phone is reduced to
// its digits, so "(11) 5555-0001" becomes "1155550001".
TEST_F(DeliveryDrivers, VehicleTextAndTheDriversOwnVehicle)
{
    Exec("INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_DESCRICAO, VEIC_STATUS) VALUES (102, 'VELHO', 'INATIVO')");
    EXPECT_EQ(DrvR::TextoVeiculo(db(), 100), "CAMINHAO - VW - 8.150 - ABC1D23");
    EXPECT_EQ(DrvR::TextoVeiculo(db(), 101), "POLIGUINDASTE - 9BW000"); // the chassis only without a plate
    EXPECT_EQ(DrvR::TextoVeiculo(db(), 102), "");
    EXPECT_EQ(DrvR::VeiculoDoMotorista(db(), 10), 100);
    EXPECT_EQ(DrvR::VeiculoDoMotorista(db(), 11), -1);
    EXPECT_EQ(DrvR::TelefoneDoMotorista(db(), 10), "1155550001");
    EXPECT_EQ(DrvR::TelefoneDoMotorista(db(), 11), "");
}

// The three messages are built from one record that is changed step by step, so a field not set
// again keeps its earlier value. The address, for example, is the same in all three.
TEST_F(DeliveryDrivers, MessageToTheDriver)
{
    DrvR::TLinha l;
    l.Tipo = "ENT";
    l.Tamanho = "G";
    l.Local = "RUA A, 10";
    l.BairroEntrega = "JARDIM";
    l.Fantasia = "ACME";
    l.Telefone = "5555-0000";
    l.Total = rtl::Currency(350);
    EXPECT_EQ(DrvR::MensagemMotorista(l, "PATIO 1"),
              "ENT.1(G)=RUA A, 10 - JARDIM. CLI=ACME 5555-0000 $350,00 (DEP.=PATIO 1)");
    // With the size M and the service "CAÇAMBA 15", the brackets hold the size and the unit
    // number, "M-15". The phone is still set, yet the expected text leaves it out along with the
    // cleared trade name, and an empty depot drops the whole "(DEP.=...)" part.
    l.Tipo = "RET";
    l.Tamanho = "M";
    l.Servico = "CAÇAMBA 15";
    l.Observacao = "PORTAO AZUL";
    l.Fantasia.clear();
    l.Total = rtl::Currency(1234.5);
    EXPECT_EQ(DrvR::MensagemMotorista(l, ""), "RET.1(M-15)=RUA A, 10 - JARDIM. OBS=PORTAO AZUL. CLI= $1.234,50");
    // Tipo is still "RET" here, but without a size and with a service sold by volume the message
    // starts with "ENT" and the brackets take the whole service text.
    l.Tamanho.clear();
    l.Servico = "2,000 M3 - AREIA";
    EXPECT_TRUE(DrvR::MensagemMotorista(l, "").startsWith("ENT.1(2,000 M3 - AREIA)=RUA A"));
}

// The chosen lines span two sales. Every line gets driver, vehicle and time, but the closing user
// goes to the sale of the shown line alone, which Delivery takes from the end of the list: sale 2
// gets user 7 and sale 1 keeps NULL.
TEST_F(DeliveryDrivers, SaveCoversEveryLineAndStampsTheLastSale)
{
    AddLine(1, 1, "ENT");
    AddLine(1, 2, "ENT");
    AddLine(2, 1, "ENT");
    DrvS::AssignDrivers(db(), Delivery({{1, 1}, {1, 2}, {2, 1}}, 10));
    for (auto [sale, item] : {std::pair{1, 1}, {1, 2}, {2, 1}}) EXPECT_EQ(Drivers(sale, item), "10 |  | 100 | ");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM WHERE HORA_PASSOUENTREGAR = ?", {kDrvTime}).toInt(), 3);
    EXPECT_TRUE(Value("SELECT USUARIO_ENCERROU FROM VENDA WHERE NOTA_FISCAL = 1").isNull());
    EXPECT_EQ(Value("SELECT USUARIO_ENCERROU FROM VENDA WHERE NOTA_FISCAL = 2").toInt(), 7);
    // Cleared, the driver takes its time with it.
    DrvS::AssignDrivers(db(), Delivery({{2, 1}}, 0));
    EXPECT_EQ(Rows("SELECT COD_FUNCIONARIO, HORA_PASSOUENTREGAR FROM VENDAITEM WHERE NOTA_FISCAL = 2"),
              QStringList{" | "});
}

// Three lines are chosen and the other three show what spreads from them. Item 2 shares code 5
// with item 1 and gets its driver; item 4 shares code 6 with item 3 but has ended, so it is left
// alone. In sale 2 the chosen swap line reaches the old container through its reference columns.
TEST_F(DeliveryDrivers, PairAndSwapFollowTheDeliveryDriver)
{
    AddLine(1, 1, "ENT", 5);
    AddLine(1, 2, "ENT", 5);
    AddLine(1, 3, "ENT", 6);
    AddLine(1, 4, "ENT", 6, true); // the other container already ended
    AddLine(2, 1, "ENT");
    AddLine(2, 2, "TRC");
    // Item 2 of sale 2 names item 1 of the same sale as the line it replaces. Without this
    // reference nothing would link the two, as neither has a combined code.
    Exec("UPDATE VENDAITEM SET VENDAITEM_REF_NOTAFISCAL = 2, VENDAITEM_REF_COD_VENDAITEM = 1 WHERE NOTA_FISCAL = 2 AND "
         "COD_VENDAITEM = 2");
    DrvS::AssignDrivers(db(), Delivery({{1, 1}, {1, 3}, {2, 2}}, 10));
    EXPECT_EQ(Value("SELECT COD_FUNCIONARIO FROM VENDAITEM WHERE NOTA_FISCAL = 1 AND COD_VENDAITEM = 2").toInt(), 10);
    EXPECT_TRUE(Value("SELECT COD_FUNCIONARIO FROM VENDAITEM WHERE NOTA_FISCAL = 1 AND COD_VENDAITEM = 4").isNull());
    // The driver who brings the new container collects the old one.
    EXPECT_EQ(Drivers(2, 1), " | 10 |  | ");
}

// The assignment is filled by hand because Delivery would set the delivery side. Both containers
// of the pair get pickup driver 11 and the pickup time, but vehicle 101 is written just to the
// chosen line.
TEST_F(DeliveryDrivers, PickupOfAPairAndItsFirstTime)
{
    AddLine(1, 1, "RET", 5);
    AddLine(1, 2, "RET", 5);
    DrvS::TDriverAssignment a;
    a.Lines = {{1, 1}};
    a.Shown = {1, 1};
    a.Pickup = true;
    a.PickupDriver = 11;
    a.Time = kDrvTime;
    a.Vehicle = 101;
    a.FirstAssignment = true;
    DrvS::AssignDrivers(db(), a);
    EXPECT_EQ(Drivers(1, 1), " | 11 |  | 101");
    EXPECT_EQ(Drivers(1, 2), " | 11 |  | ");
    // Two rows are expected although one line was chosen, so the time must have reached the other
    // container of the pair.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM WHERE HORA_PASSOURETIRAR = ?", {kDrvTime}).toInt(), 2);
}

// The trigger lets item 1 be written and then rejects item 2, its pair. The error must reach the
// caller and the earlier write must be rolled back with it; saving line by line in separate
// transactions would leave item 1 with a driver.
TEST_F(DeliveryDrivers, AFaultMidwayLeavesEveryLineAsItWas)
{
    AddLine(1, 1, "ENT", 5);
    AddLine(1, 2, "ENT", 5);
    // The read transaction is ended before the metadata changes, since in Firebird an open
    // transaction that has used a table can block changes to its definition.
    db().EndReadTransaction();
    // The exception has to exist before the trigger that raises it can be compiled.
    db().ExecDirect("CREATE EXCEPTION E_TESTE_MOTORISTA 'falha forçada'");
    // The pair's update fails, after the line itself was written.
    db().ExecDirect("CREATE TRIGGER VENDAITEM_FALHA_MOTORISTA FOR VENDAITEM ACTIVE BEFORE UPDATE POSITION 10 AS BEGIN "
                    "IF (NEW.COD_VENDAITEM = 2) THEN EXCEPTION E_TESTE_MOTORISTA; END");
    EXPECT_ANY_THROW(DrvS::AssignDrivers(db(), Delivery({{1, 1}}, 10)));
    // Looks at driver and vehicle with OR, so a line left half written is counted too.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM WHERE COD_FUNCIONARIO IS NOT NULL OR VEIC_CODIGO_ENTREGA IS NOT "
                    "NULL")
                  .toInt(),
              0);
}

// An ended TRC line opens the screen in pickup mode, with the pickup driver and vehicle already
// stored. Choosing another driver changes the screen but not the line until it is saved. The one
// change a plain close does make is to clear the mark of the user who had the line in attendance.
TEST_F(DeliveryDrivers, ScreenOpensInTheLinesModeAndCloseUnsavedWritesNothing)
{
    AddLine(1, 1, "TRC", 0, true);
    Exec("UPDATE VENDAITEM SET USUARIO_INICIOU = 3, COD_FUNCIONARIO2 = 11, VEIC_CODIGO_RETIRADA = 101 WHERE "
         "NOTA_FISCAL = 1");
    TcadInformaMotoristaF f(nullptr, &db(), 1, 1);
    // Set before the form is shown; it goes with the USUARIO_INICIOU value written above, which is
    // expected to be NULL again after Close.
    f.MarkedInAttendance = true;
    vcltest::ShowForm(&f);
    EXPECT_TRUE(f.Pickup());
    EXPECT_EQ(f.cbMotorista->Text(), "BETO");
    EXPECT_EQ(f.edtVeiculo->Text(), "POLIGUINDASTE - 9BW000");
    f.cbMotorista->SetItemIndex(1); // ZECA, with his own vehicle
    // The handler is called directly, so the test does not rely on the index assignment to raise a
    // change event.
    f.cbMotoristaChange(f.cbMotorista);
    EXPECT_EQ(f.ChosenVehicle(), 100);
    f.Close();
    EXPECT_FALSE(f.Saved);
    EXPECT_EQ(Drivers(1, 1), " | 11 |  | 101");
    EXPECT_TRUE(Value("SELECT USUARIO_INICIOU FROM VENDAITEM WHERE NOTA_FISCAL = 1").isNull());
}

// The line has no depot of its own. The screen finds it through the neighbourhood: the line points
// to neighbourhood 8, which belongs to depot 4, "PATIO 1". Saving then writes depot 4 into the
// line together with driver, vehicle and time.
TEST_F(DeliveryDrivers, ScreenSavesTheChosenDriverVehicleAndDepot)
{
    Exec("INSERT INTO CAD_DEPOSITO (DEPOSITO_CODIGO, DEPOSITO_STATUS, DEPOSITO_NOME) VALUES (4, 'ATIVO', 'PATIO 1')");
    Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME, DEPOSITO_CODIGO) VALUES (8, 'JARDIM', 4)");
    AddLine(1, 1, "ENT");
    Exec("UPDATE VENDAITEM SET BAIRRO_CODIGO = 8 WHERE NOTA_FISCAL = 1");
    TcadInformaMotoristaF f(nullptr, &db(), 1, 1);
    vcltest::ShowForm(&f);
    EXPECT_FALSE(f.Pickup());
    EXPECT_EQ(f.cbDeposito->Text(), "PATIO 1");
    f.cbMotorista->SetItemIndex(1);
    f.cbMotoristaChange(f.cbMotorista);
    f.edtHora->SetText("01/07/2026 09:30");
    // Confirms that the field kept the typed text as it is before the save turns it into a
    // timestamp.
    EXPECT_EQ(f.edtHora->Text(), "01/07/2026 09:30");
    vcltest::SavePng(&f, "informa-motorista-entrega");
    vcltest::Press(f.btnSalvar);
    EXPECT_TRUE(f.Saved);
    EXPECT_EQ(Drivers(1, 1), "10 |  | 100 | ");
    EXPECT_EQ(Value("SELECT DEPOSITO_CODIGO FROM VENDAITEM WHERE NOTA_FISCAL = 1").toInt(), 4);
    // The typed time must equal kDrvTime exactly, so a wrong day and month order or stray seconds
    // would give 0 here.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM WHERE HORA_PASSOUENTREGAR = ?", {kDrvTime}).toInt(), 1);
}

// The message is built from what is stored: driver, depot, size and address come from the line,
// the total of 350 from the sale and the name from the customer. The button just opens the filled
// screen, so closing it without sending leaves the queue empty.
TEST_F(DeliveryDrivers, TheMessageButtonFillsTheSmsScreenForTheDriver)
{
    Exec("INSERT INTO CAD_DEPOSITO (DEPOSITO_CODIGO, DEPOSITO_STATUS, DEPOSITO_NOME) VALUES (4, 'ATIVO', 'PATIO 1')");
    AddLine(1, 1, "ENT");
    Exec("UPDATE VENDA SET TOTAL_LIQUIDO = 350 WHERE NOTA_FISCAL = 1");
    Exec("UPDATE VENDAITEM SET COD_FUNCIONARIO = 10, DEPOSITO_CODIGO = 4, VENDAITEM_TAMANHO = 'G', "
         "VENDAITEM_LOCALENTREGA = "
         "'RUA A, 10', VENDAITEM_BAIRROENTREGA = 'JARDIM', VENDAITEM_TELEFONE = '5555-0000' WHERE NOTA_FISCAL = 1");
    TcadInformaMotoristaF f(nullptr, &db(), 1, 1);
    vcltest::ShowForm(&f);
    // Registered before the click because the click opens the screen modally; the lambda runs, and
    // closes the screen, while btnMensagemClick is still waiting.
    vcltest::ExpectModal<TcadSMSF>(
        [](TcadSMSF& sms) {
            EXPECT_EQ(sms.edtDestinatario->Text(), "ZECA");
            EXPECT_EQ(sms.edtTelefone->Text(), "1155550001");
            EXPECT_EQ(sms.memMensagem->Text(),
                      "ENT.1(G)=RUA A, 10 - JARDIM. CLI=ACME 5555-0000 $350,00 (DEP.=PATIO 1)");
            sms.Close();
        },
        mrCancel);
    f.btnMensagemClick(f.btnMensagem);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_SMS").toInt(), 0);
}

// An unknown unit number returns false and leaves the line untouched, including its letter A. A
// known one stores the product behind the unit and its number padded to three digits: unit 7 gives
// product 70 and "007". Order numbers and letters made of spaces come out blank and so replace the
// old 10 and A.
TEST_F(DeliveryDrivers, ContainerChange)
{
    AddUnit(70, 7);
    AddLine(1, 1, "ENT");
    Exec("UPDATE VENDAITEM SET VENDAITEM_OS = 10, VENDAITEM_LETRA = 'A' WHERE NOTA_FISCAL = 1");
    EXPECT_FALSE(DrvS::ChangeContainer(db(), {{1, 1}, "99", "", "", "", ""}));
    EXPECT_EQ(Value("SELECT VENDAITEM_LETRA FROM VENDAITEM WHERE NOTA_FISCAL = 1").toString(), "A");
    EXPECT_TRUE(DrvS::ChangeContainer(db(), {{1, 1}, "7", "  ", " ", "301", "B"}));
    EXPECT_EQ(Rows("SELECT COD_PRODUTO, SERVICO, VENDAITEM_OS, VENDAITEM_LETRA, VENDAITEM_OSRETIRADA, "
                   "VENDAITEM_LETRARETIRADA FROM VENDAITEM WHERE NOTA_FISCAL = 1"),
              QStringList{"70 | 007 |  |  | 301 | B"});
}

// Unit 12 does not exist, as just unit 7 was added. The number is checked both on leaving the
// field and on saving, so a user who skips the field cannot store a wrong unit. After the
// correction to 7 the same form saves normally.
TEST_F(DeliveryDrivers, ContainerDialogRefusesAnUnknownUnit)
{
    AddUnit(70, 7);
    AddLine(1, 1, "ENT");
    TcadAlterarCacambaF f(nullptr, &db(), 1, 1);
    f.Fill("12", "0300", "X", "", "");
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.edtOs->Text(), "0300");
    vcltest::ExpectDialog("Caçamba inexistente!");
    // A false result means the number was not accepted; the dialog registered above is used up by
    // this call, so the save below needs its own.
    EXPECT_FALSE(f.edtCacambaExit(f.edtCacamba));
    // Saving checks the number again and writes nothing.
    vcltest::ExpectDialog("Caçamba inexistente!");
    f.btnSalvarClick(f.btnSalvar);
    EXPECT_FALSE(f.Saved);
    EXPECT_TRUE(Value("SELECT COD_PRODUTO FROM VENDAITEM WHERE NOTA_FISCAL = 1").isNull());
    f.edtCacamba->SetText("7");
    f.btnSalvarClick(f.btnSalvar);
    EXPECT_TRUE(f.Saved);
    // The order number typed as "0300" is stored as 300, though the screen showed the leading
    // zero.
    EXPECT_EQ(Rows("SELECT SERVICO, VENDAITEM_OS, VENDAITEM_LETRA FROM VENDAITEM WHERE NOTA_FISCAL = 1"),
              QStringList{"007 | 300 | X"});
    vcltest::SavePng(&f, "alterar-cacamba");
}

// The line has a start and no end, so its container is out with the customer. Changing unit 12 to
// unit 15 must then move the occupied flag as well: product 120 goes from S to N and product 150
// becomes S.
TEST_F(DeliveryDrivers, AMovedRunningLineFreesTheOldUnitAndOccupiesTheNew)
{
    AddUnit(120, 12, "LOCAÇÃO", "S");
    AddUnit(150, 15);
    // Inserted directly because AddLine sets neither the product nor the start, and this case
    // needs both.
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, INICIO) VALUES (1, 1, 120, ?)", {kDrvTime});
    ASSERT_TRUE(cadAlterarCacambaRules::Altera(db(), {{1, 1}, "15", "", "", "", ""}));
    EXPECT_EQ(Rows("SELECT COD_PRODUTO, PROD_APTO_OCUPADO FROM PRODUTOS WHERE COD_PRODUTO IN (120, 150) ORDER BY 1"),
              (QStringList{"120 | N", "150 | S"}));
}

// The line already has a driver who is no longer active. He must stay selectable on the delivery
// side, or opening and saving the dialog would lose him. The same form then changes the pickup
// driver and the commission type, and one save writes both.
TEST_F(DeliveryDrivers, DriverCorrectionKeepsAnInactiveDriverAndShowsTheCommission)
{
    AddEmployee(12, "ANTIGO");
    Exec("UPDATE FUNCIONARIO SET FUNC_STATUS = 'INATIVO' WHERE COD_FUNCIONARIO = 12");
    Exec("INSERT INTO CAD_TPCOMISSAO (TPCOMISSAO_CODIGO, TPCOMISSAO_DESCRICAO, TPCOMISSAO_VL) VALUES (1, 'LONGE', 25)");
    Exec("INSERT INTO CAD_TPCOMISSAO (TPCOMISSAO_CODIGO, TPCOMISSAO_DESCRICAO) VALUES (2, 'SEM VALOR')");
    AddLine(1, 1, "ENT");
    Exec("UPDATE VENDAITEM SET COD_FUNCIONARIO = 12, TPCOMISSAO_CODIGO = 1, VEIC_CODIGO_RETIRADA = 101 WHERE "
         "NOTA_FISCAL = 1");
    // The last two arguments are the line's current delivery and pickup drivers; 0 means that
    // there is no pickup driver yet.
    TcadAlterarMotoristaF f(nullptr, &db(), 1, 1, 12, 0);
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.cbMotoristaEntrega->Text(), "ANTIGO");
    EXPECT_EQ(f.cbMotoristaRetirada->Items().Count(), 2); // ANTIGO is not in the pickup list
    EXPECT_EQ(f.lblValorComissao->Caption(), "25,00");
    EXPECT_EQ(f.edtVeiculoRetirada->Text(), "POLIGUINDASTE - 9BW000");
    // A pickup driver without a vehicle clears only the pickup vehicle.
    f.cbMotoristaRetirada->SetItemIndex(0); // BETO
    // The argument true selects the pickup side. BETO has no vehicle, so the stored vehicle 101 is
    // replaced by -1, which the save below writes as an empty column.
    f.MotoristaChange(true);
    EXPECT_EQ(f.VeiculoRetirada(), -1);
    f.cbComissao->SetItemIndex(1); // SEM VALOR
    f.AtualizaValor();
    // A commission type without a value is shown as zero and not as an empty caption.
    EXPECT_EQ(f.lblValorComissao->Caption(), "0,00");
    vcltest::SavePng(&f, "alterar-motorista");
    vcltest::Press(f.btnSalvar);
    EXPECT_EQ(Rows("SELECT COD_FUNCIONARIO, COD_FUNCIONARIO2, VEIC_CODIGO_ENTREGA, VEIC_CODIGO_RETIRADA, "
                   "TPCOMISSAO_CODIGO FROM VENDAITEM WHERE NOTA_FISCAL = 1"),
              QStringList{"12 | 11 |  |  | 2"});
    // The type is worth 25,00, but the driver passed is 0, so no commission is due.
    EXPECT_EQ(DrvR::ValorComissao({{1, "LONGE", rtl::Currency(25)}}, 1, 0), "0,00"); // no delivery driver
}

// Item 3 is never added, which gives the same situation as a line deleted by someone else after
// the screen was opened. Each operation must raise EUpdateConflict and leave lines and sales
// exactly as they were.
TEST_F(DeliveryDrivers, ALineAnotherStationRemovedIsAConflictAndNothingIsWritten)
{
    AddUnit(70, 7);
    AddLine(1, 1, "ENT", 5);
    AddLine(1, 2, "ENT", 5); // the pair's other container, still there
    // Takes whole rows of both tables, so a change to a column that no case names would also be
    // noticed.
    const auto unchanged = [this] {
        return Rows("SELECT * FROM VENDAITEM ORDER BY 1, 2") + Rows("SELECT * FROM VENDA");
    };
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"drivers assigned over a chosen line gone",
         [&] {
             // Item 1 exists and item 3 does not, so the save can fail after work has been done;
             // item 1 and its pair, item 2, must both be back to their old state.
             DrvS::AssignDrivers(db(), Delivery({{1, 1}, {1, 3}}, 10));
         }},
        {"drivers corrected",
         [&] {
             DrvS::CorrectDrivers(db(), {{1, 3}, 10, 11, 100, 101, 0});
         }},
        {"container changed",
         [&] {
             // Unit 7 exists, so the missing line is what makes this fail. An unknown unit would
             // return false without an exception.
             DrvS::ChangeContainer(db(), {{1, 3}, "7", "", "", "", ""});
         }},
    };
    for (const auto& c : cases) {
        const QStringList before = unchanged();
        EXPECT_THROW(c.act(), EUpdateConflict) << c.name;
        EXPECT_EQ(unchanged(), before) << c.name;
    }
}

// The counter shows the characters left out of 160 and, past that limit, the excess: 0 gives 160,
// 160 gives 0 and 170 gives 10 with the over flag. Being over the limit is a warning and does not
// stop the message from being queued.
TEST_F(DeliveryDrivers, MessageQueue)
{
    const struct {
        int length, shown;
        bool over;
    } counts[] = {{0, 160, false}, {160, 0, false}, {170, 10, true}};
    for (const auto& c : counts) {
        const cadSMSRules::TContador n = cadSMSRules::Contador(QString(c.length, 'A'));
        EXPECT_EQ(n.Valor, c.shown) << c.length;
        EXPECT_EQ(n.Excedeu, c.over) << c.length;
    }
    TcadSMSF f(nullptr, &db());
    vcltest::ShowForm(&f);
    // A phone made of spaces counts as missing: sending puts the focus back on this field and adds
    // nothing to the queue.
    f.edtTelefone->SetText("   ");
    f.memMensagem->SetText(QString(170, 'a'));
    f.memMensagemChange(f.memMensagem);
    EXPECT_EQ(f.lblContador->Caption(), "(10)");
    EXPECT_EQ(f.lblContador->Font().Color(), clRed);
    vcltest::SavePng(&f, "sms-contador-vermelho");
    f.btnEnviarClick(f.btnEnviar);
    EXPECT_TRUE(f.edtTelefone->Focused());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_SMS").toInt(), 0);
    f.edtDestinatario->SetText("ZECA");
    f.edtTelefone->SetText("11 5555");
    vcltest::ExpectDialog("Mensagem encaminhada com sucesso!");
    f.btnEnviarClick(f.btnEnviar);
    EXPECT_TRUE(f.Queued);
    EXPECT_EQ(Rows("SELECT SMS_CODIGO, SMS_DESTINATARIO, SMS_TELEFONE, CHAR_LENGTH(SMS_MENSAGEM) FROM CAD_SMS"),
              QStringList{"1 | ZECA | 11 5555 | 170"});
    // The text was typed in lower case and is stored in capitals, at its full length of 170.
    EXPECT_EQ(Value("SELECT SMS_MENSAGEM FROM CAD_SMS").toString(), QString(170, 'A'));
}

} // namespace

namespace {

// Four units cover the ways a unit can appear. Unit 3 is on two open lines, unit 5 has just an
// ended line, unit 7 is rented only in the sale marked "S", which the listing leaves out, and unit
// 9 is rented once.
class ContainerListing : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddCustomer(1, "ACME LTDA");
        AddCustomer(2, "BETA SA");
        // The product code is ten times the unit number, so product 30 in the lines below is unit
        // 3.
        for (int u : {3, 5, 7, 9}) AddUnit(u * 10, u);
        AddSale(1, "ORÇAMENTO", QVariant(), 1);
        AddSale(2, "ORÇAMENTO", QVariant(), 2);
        AddSale(3, "ORÇAMENTO", "S", 2); // excluded
        Line(1, 1, 30, QDateTime(QDate(2026, 6, 30), QTime(8, 0)));
        Line(2, 1, 30, QDateTime(QDate(2026, 7, 1), QTime(7, 0)));         // unit 3 twice
        Line(2, 2, 50, QDateTime(QDate(2026, 6, 20), QTime(12, 0)), true); // ended
        Line(3, 1, 70, QDateTime(QDate(2026, 6, 25), QTime(9, 0)));        // excluded sale
        Line(1, 2, 90, QDateTime(QDate(2026, 6, 21), QTime(10, 0)));
    }
    // An ended line gets an end two days after its start. For unit 5 that is 22/06/2026, before
    // the listing's date of 01/07/2026.
    void Line(int sale, int item, int product, const QDateTime& start, bool ended = false)
    {
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, INICIO, FIM) VALUES (?, ?, ?, ?, ?)",
             {sale, item, product, start,
              ended ? QVariant(start.addDays(2)) : QVariant(QMetaType(QMetaType::QDateTime))});
    }
};

// Days are the difference between calendar dates, without the hours: a start on 30/06 at 08:00
// gives 1 on 01/07, and one on 21/06 gives 10. Rows are ordered by unit, and the repeated flag
// falls on the second row of unit 3, not the first.
TEST_F(ContainerListing, RentedFreeAndRepeatedUnits)
{
    const relCacambasLocadasRules::TListagem t =
        relCacambasLocadasRules::Monta(relCacambasLocadasRules::Linhas(db()), QDate(2026, 7, 1));
    QStringList rows;
    for (const auto& r : t.Linhas)
        rows << QString("%1|%2|%3|%4|%5|%6").arg(r.Seq).arg(r.Locacao, r.Diarias, r.Cacamba, r.Cliente).arg(r.Repetida);
    EXPECT_EQ(rows, (QStringList{"1|30/06/2026 08:00:00|1|3|ACME LTDA|0", "2|01/07/2026 07:00:00|0|3|BETA SA|1",
                                 "3|||5|**** LIVRE ****|0", "4|||7|**** LIVRE ****|0",
                                 "5|21/06/2026 10:00:00|10|9|ACME LTDA|0"}));
    // The total counts rows, not units: unit 3 takes two of the five. When nothing is repeated,
    // the last part is dropped, as the empty listing below shows.
    EXPECT_EQ(t.Resumo(), "Locadas: 3  Livres:2  Total:5  Repetidas:1");
    EXPECT_EQ(relCacambasLocadasRules::Monta({}, QDate(2026, 7, 1)).Resumo(), "Locadas: 0  Livres:0  Total:0");
}

TEST_F(ContainerListing, PrintedListing)
{
    TrelCacambasLocadasF report(&db());
    // The print time is passed in as a fixed value, so the text compared with the stored listing
    // does not change from run to run.
    report.Load({{"IMAGEM", ""}}, QDateTime(QDate(2026, 7, 1), QTime(16, 5)));
    const QString text = ReportPdfText(*report.QuickRep1, 1);
    for (const char* expected : {"LISTAGEM DE CAÇAMBAS", "Página: 1/1", "Dt.Locação", "**** LIVRE ****", "Repetidas:1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_STAYS_GOLDEN_DIR) + "/listagem-cacambas.txt", text.toUtf8()));
}

} // namespace

namespace {

// The customer has competing data on purpose: a neighbourhood code for CAMBUI beside the free text
// OUTRO, and a mobile number beside a home phone. The tests expect the code and the mobile number
// to win.
class RentalInvoice : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        Exec("INSERT INTO ESTADOS (COD_ESTADO, UF) VALUES ('35', 'SP')");
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3509502', '35', 'CAMPINAS')");
        Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME) VALUES (8, 'CAMBUI')");
        AddCustomer(1, "ANA SOUZA", "12345678909");
        Exec("UPDATE CLIENTES SET TIPO_CLIENTE = 'FÍSICA', ENDERECO_RESIDENCIAL = 'RUA A', NR_RESIDENCIAL = '10', "
             "BAIRRO_CODIGO = 8, BAIRRO_RESIDENCIAL = 'OUTRO', COD_IBGE = '3509502', CELULAR = '(19) 99999-0000', "
             "TELEFONE_RESIDENCIAL = '(19) 3333-0000', RG_IE = '12.345' WHERE COD_CLIENTE = 1");
        AddSale(1, "VENDA", QVariant(), 1);
        // The invoice number 42 differs from the sale's key 1, so printing the wrong one of the
        // two would show.
        Exec("UPDATE VENDA SET NF = 42, DT_VENDA = '2026-07-01', TOTAL_LIQUIDO = 350 WHERE NOTA_FISCAL = 1");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO) VALUES (5, 123, 'CACAMBA 5M3')");
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_VENDIDO) "
             "VALUES "
             "(1, 1, 5, 'LOCAÇÃO CAÇAMBA 005', 1, 350, 350)");
        // The cancelled quantity equals the quantity, so nothing of this line is left to invoice.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_VENDIDO, QTDECANCELADA) "
             "VALUES (1, 2, 'CANCELADO', 1, 10, 10, 1)");
    }
    void Receivable(int code, const QString& due, double value)
    {
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, DT_VENCIMENTO, VL_PARCELA) VALUES (?, 1, 1, "
             "?, ?)",
             {code, due, value});
    }
    // The phone holds just the punctuation of its mask and there is no neighbourhood, so both have
    // to vanish from the address line along with their labels.
    const QVariantMap kCompany{{"RAZAO_SOCIAL", "LOCA CACAMBAS LTDA"},
                               {"ENDERECO", "AV B"},
                               {"NR", "200"},
                               {"CIDADE", "CAMPINAS"},
                               {"ESTADO", "SP"},
                               {"TELEFONE", "(  )    -    "},
                               {"CNPJ", "11222333000181"},
                               {"IE", "123"},
                               {"IM", "456"}};
};

TEST_F(RentalInvoice, CompanyLineAndPlaceDate)
{
    EXPECT_EQ(relFaturaLocacaoRules::EnderecoEmpresa(kCompany), "AV B, Nº200, CAMPINAS/SP"); // a phone without digits
    QVariantMap c = kCompany;
    c["TELEFONE"] = "(19) 3232-0000";
    c["BAIRRO"] = "CENTRO";
    EXPECT_EQ(relFaturaLocacaoRules::EnderecoEmpresa(c),
              "AV B, Nº200, BAIRRO CENTRO, CAMPINAS/SP, FONE:(19) 3232-0000");
    // The city stored in capitals is printed with a capital first letter, and the day has no
    // leading zero.
    EXPECT_EQ(relFaturaLocacaoRules::LocalData("CAMPINAS", QDate(2026, 3, 5)), "Campinas, 5 de Março de 2026");
}

// The instalments are inserted as September, July, August but must be listed by due date and
// numbered 1 to 3 in that order. The document is formatted by customer type: a person's 11 digits
// as 123.456.789-09 and, after the change to a company, 14 digits as 11.222.333/0001-81.
TEST_F(RentalInvoice, CustomerLinesAndInstalments)
{
    Receivable(3, "2026-09-10", 100);
    Receivable(1, "2026-07-10", 150);
    Receivable(2, "2026-08-10", 100);
    relFaturaLocacaoRules::TFatura f;
    // Asserted, because the checks that follow read f, which means nothing if the sale could not
    // be read.
    ASSERT_TRUE(relFaturaLocacaoRules::Le(db(), 1, kCompany, QDate(2026, 7, 1), f));
    EXPECT_EQ(f.Numero, "000042");
    EXPECT_EQ(f.Emissao, "01/07/2026");
    EXPECT_EQ(f.Documento, "123.456.789-09");
    EXPECT_EQ(f.Endereco, "RUA A, Nº10, BAIRRO CAMBUI");
    EXPECT_EQ(f.Telefone, "(19) 99999-0000");
    EXPECT_EQ(f.Cidade + "/" + f.Uf, "CAMPINAS/SP");
    ASSERT_EQ(f.Itens.size(), 1u); // the cancelled line is left out
    EXPECT_EQ(f.Faturas,
              (QStringList{"1º VENC.: 10/07/2026 - VALOR R$:150,00", "2º VENC.: 10/08/2026 - VALOR R$:100,00",
                           "3º VENC.: 10/09/2026 - VALOR R$:100,00"}));
    Exec("UPDATE CLIENTES SET TIPO_CLIENTE = 'JURÍDICA', CPF_CNPJ = '11222333000181' WHERE COD_CLIENTE = 1");
    ASSERT_TRUE(relFaturaLocacaoRules::Le(db(), 1, kCompany, QDate(2026, 7, 1), f));
    EXPECT_EQ(f.Documento, "11.222.333/0001-81");
}

TEST_F(RentalInvoice, PrintedInvoice)
{
    // Builds a new report for each print, so the height changed by one run cannot carry over to
    // the next. The parameter has the same name as the golden namespace, but a name before :: is
    // looked up without regard to variables, so golden::Matches still resolves.
    auto print = [this](const char* golden) {
        TrelFaturaLocacaoF report(&db());
        EXPECT_TRUE(report.Load(1, kCompany, QDate(2026, 7, 1)));
        const QString text = ReportPdfText(*report.QuickRep1);
        EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_STAYS_GOLDEN_DIR) + "/" + golden, text.toUtf8()));
        // The band's height is read after the report has been rendered, when it has been fitted to
        // its content.
        return std::pair{text, report.SummaryBand1->Height};
    };
    const auto [plain, plainHeight] = print("fatura-locacao.txt");
    // The height without remarks or instalments. The second print, with both added, is 44 units
    // taller at 266.
    EXPECT_EQ(plainHeight, 222);
    for (const char* expected : {"FATURA DE LOCAÇÃO", "Nº: 000042", "350,00", "LOCAÇÃO CAÇAMBA 005",
                                 "Faturas:", "Campinas, 1 de Julho de 2026", "LOCATÁRIO"})
        EXPECT_TRUE(plain.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(plain.contains("CANCELADO"));
    // The heading of the remarks must disappear along with the text when the sale has none.
    EXPECT_FALSE(plain.contains("Observações Extra:"));
    EXPECT_TRUE(plain.contains("(19) 99999-0000"));
    Exec("UPDATE VENDA SET OBSERVACAO = 'ENTREGAR NO PORTAO 2' WHERE NOTA_FISCAL = 1");
    Receivable(3, "2026-09-10", 100);
    Receivable(1, "2026-07-10", 150);
    Receivable(2, "2026-08-10", 100);
    const auto [extra, extraHeight] = print("fatura-locacao-obs.txt");
    EXPECT_TRUE(extra.contains(QString::fromUtf8("3º VENC.: 10/09/2026 - VALOR R$:100,00")));
    EXPECT_EQ(extraHeight, 266);
    EXPECT_TRUE(extra.contains("Observações Extra:"));
    EXPECT_TRUE(extra.contains("ENTREGAR NO PORTAO 2"));
}

} // namespace
