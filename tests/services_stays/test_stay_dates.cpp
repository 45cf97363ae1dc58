// A departure before its arrival, and a stay or reservation running into another reservation of
// the room, refused on every path that books, starts, moves or re-dates a stay, each with its
// field's message and nothing stored; the database itself refuses an inverted pair.

#include "StaysFixture.h"
#include "db/Schema.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/stays/StayDates.h"
#include "services/stays/StaysHandover.h"
#include "services/stays/cadCheckinU.h"
#include "services/stays/cadReservasRules.h"
#include "services/stays/cadTrocaAptoU.h"
#include "services/stays/cadTrocaDataEntradaU.h"

#include <QApplication>

#include <functional>

namespace {

namespace RR = cadReservasRules;

// The moment of the room moves, fixed so that no case depends on the day the tests run.
const QDateTime kNow(QDate(2027, 5, 3), QTime(10, 0));

class StayDatesTest : public StaysTest {
public:
    void SetUp() override
    {
        StaysTest::SetUp();
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CLI_SN) VALUES (1, 'ANA SOUZA', 'ATIVO', "
             "'S')");
        AddUnit(11, 101, "APARTAMENTO");
        AddUnit(12, 102, "APARTAMENTO");
        AddUnit(13, 103, "APARTAMENTO", "S");
        // Room 101 booked from the 10th to the 12th; room 102 from the 20th to the 22nd and from
        // the 23rd to the 25th.
        Reservation(1, 11, "2027-03-10 14:00", "2027-03-12 12:00");
        Reservation(2, 12, "2027-03-20 14:00", "2027-03-22 12:00");
        Reservation(3, 12, "2027-03-23 14:00", "2027-03-25 12:00");
        StaysScreens::EntryDates() = {};
    }
    void TearDown() override
    {
        StaysScreens::EntryDates() = {};
        StaysScreens::RoomChange() = {};
        StaysTest::TearDown();
    }
    void Reservation(int code, int room, const char* from, const char* to)
    {
        Exec("INSERT INTO CAD_RESERVA (RESERVA_CODIGO, COD_CLIENTE, COD_PRODUTO, RESERVA_DATA, RESERVA_ENTRADA, "
             "RESERVA_SAIDA, RESERVA_VALOR) VALUES (?, 1, ?, '2027-01-05 09:00', ?, ?, 300)",
             {code, room, QString(from), QString(to)});
    }
    // Every row a refused path could have written.
    QStringList Stored()
    {
        return Rows("SELECT RESERVA_CODIGO, COD_PRODUTO, RESERVA_ENTRADA, RESERVA_SAIDA FROM CAD_RESERVA ORDER BY 1") +
               Rows("SELECT NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, INICIO, FIM FROM VENDAITEM ORDER BY 1, 2") +
               Rows("SELECT NOTA_FISCAL FROM VENDA ORDER BY 1");
    }
    static QDateTime At(const char* text) { return QDateTime::fromString(text, "yyyy-MM-dd HH:mm"); }

    // The paths, each handed the room, the two moments and the message it must show.
    void NewReservation(int room, const QDateTime& from, const QDateTime& to, const QString& message)
    {
        RR::TReserva r;
        r.Cliente = 1;
        r.Produto = room;
        r.Data = At("2027-01-06 10:00");
        r.Entrada = from;
        r.Saida = to;
        const auto refusal = RR::Recusa(db(), r);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->Mensagem, message);
        try {
            RR::Grava(db(), r, 7);
            ADD_FAILURE() << "stored";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), message);
        }
    }
    // "F5 - Utilizar Reserva" of reservation 2, its dates typed in "Data da Entrada".
    void UsedReservation(int, const QDateTime& from, const QDateTime& to, const QString& message)
    {
        const RR::TReserva used = RR::Le(db(), 2);
        StaysScreens::EntryDates().Refusal = [&](const QDateTime& e, const QDateTime& s) {
            return RR::RecusaUso(db(), used, e, s);
        };
        TcadTrocaDataEntradaF f(nullptr);
        vcltest::ShowForm(&f);
        f.edtDataEntrada->SetText(from.toString("dd/MM/yy"));
        f.edtHoraEntrada->SetText(from.toString("HH:mm"));
        f.edtDataSaida->SetText(to.toString("dd/MM/yy"));
        f.edtHoraSaida->SetText(to.toString("HH:mm"));
        vcltest::ExpectDialog(message);
        vcltest::PressWindowKey(&f, VK_F4);
        EXPECT_FALSE(StaysScreens::EntryDates().Confirmed);
        EXPECT_EQ(QApplication::focusWidget(), f.edtDataSaida);
    }
    // The check-in of a room from the browser.
    void CheckIn(int room, const QDateTime& from, const QDateTime& to, const QString& message)
    {
        TcadCheckinF f(nullptr, &db());
        f.LineOfBusiness = "HOTEL";
        f.UserCode = 7;
        f.Today = from.date();
        f.RoomChoice = QString::number(100 + room - 10);
        vcltest::ShowForm(&f);
        f.edtCliente->SetFocus();
        vcltest::Type(f.edtCliente, "ANA");
        vcltest::FireTimer(f.tmBusca);
        vcltest::PressKey(f.grdClientes, VK_RETURN);
        f.edtPessoas->SetText("2");
        f.edtValor->SetText("100,00");
        f.edtDtEntrada->SetText(from.toString("dd/MM/yy"));
        f.edtHrEntrada->SetText(from.toString("HH:mm"));
        f.edtDtSaida->SetText(to.toString("dd/MM/yy"));
        f.edtHrSaida->SetText(to.toString("HH:mm"));
        vcltest::ExpectDialog(message);
        vcltest::Press(f.btnConcluir);
        EXPECT_TRUE(vcltest::ShownModalForms().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), f.edtDtSaida);
    }
    // A stay in room 103 until `to` moved now into the room.
    void RoomMove(int room, const QDateTime&, const QDateTime& to, const QString& message)
    {
        AddSale(50, "ORÇAMENTO");
        Exec("UPDATE VENDA SET DT_VENDA = ?, NOTA_DT_ENTRADA = ? WHERE NOTA_FISCAL = 50", {kNow.addDays(-1), to});
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, INICIO) VALUES "
             "(50, 1, 13, 'APTO 103', 1, 100, ?)",
             {kNow.addDays(-1)});
        const QStringList before = Stored();
        StaysScreens::RoomChange() = {"103", 103, 50, 1};
        TcadTrocaAptoF f(nullptr, &db());
        f.Clock = [] { return kNow; };
        vcltest::ShowForm(&f);
        f.edtAptoAtual->SetText(QString::number(100 + room - 10));
        vcltest::ExpectDialog(message);
        vcltest::Press(f.btnOK);
        EXPECT_FALSE(f.Moved);
        EXPECT_EQ(Stored(), before);
        Exec("DELETE FROM VENDAITEM");
        Exec("DELETE FROM VENDA");
    }
};

TEST_F(StayDatesTest, InvertedAndOverlappingDatesAreRefusedOnEveryPathWithNothingStored)
{
    using Path = void (StayDatesTest::*)(int, const QDateTime&, const QDateTime&, const QString&);
    // Room 102 booked in a month from the move, for the move of a stay that stays until after it.
    const QDate soon = kNow.date().addDays(30);
    Reservation(4, 12, qPrintable(soon.toString("yyyy-MM-dd 14:00")),
                qPrintable(soon.addDays(2).toString("yyyy-MM-dd 12:00")));
    const QString booked1 = "Apartamento reservado de 10/03/2027 14:00 a 12/03/2027 12:00 (ANA SOUZA)!";
    const struct {
        const char* path;
        Path run;
        int room;
        QDateTime from, to;
        QString message;
    } cases[] = {
        {"reserva invertida", &StayDatesTest::NewReservation, 11, At("2027-04-03 14:00"), At("2027-04-01 12:00"),
         "\"Saída\" deve ser posterior a \"Entrada\"!"},
        {"reserva de um instante", &StayDatesTest::NewReservation, 12, At("2027-04-03 14:00"), At("2027-04-03 14:00"),
         "\"Saída\" deve ser posterior a \"Entrada\"!"},
        {"reserva sobre outra", &StayDatesTest::NewReservation, 11, At("2027-03-11 14:00"), At("2027-03-13 12:00"),
         booked1},
        {"reserva que contém outra", &StayDatesTest::NewReservation, 11, At("2027-03-01 14:00"), At("2027-03-20 12:00"),
         booked1},
        {"uso invertido", &StayDatesTest::UsedReservation, 12, At("2027-03-22 14:00"), At("2027-03-20 12:00"),
         "\"Previsão Saída\" deve ser posterior a \"Data Entrada\"!"},
        {"uso que invade a próxima", &StayDatesTest::UsedReservation, 12, At("2027-03-20 14:00"),
         At("2027-03-24 12:00"), "Apartamento reservado de 23/03/2027 14:00 a 25/03/2027 12:00 (ANA SOUZA)!"},
        {"check-in invertido", &StayDatesTest::CheckIn, 11, At("2027-04-03 14:00"), At("2027-04-02 12:00"),
         "\"Previsão de Saída\" deve ser posterior a \"Entrada\"!"},
        {"check-in sobre reserva", &StayDatesTest::CheckIn, 11, At("2027-03-09 14:00"), At("2027-03-11 12:00"),
         booked1},
        {"troca para apto reservado",
         &StayDatesTest::RoomMove,
         12,
         {},
         QDateTime(soon.addDays(5), QTime(12, 0)),
         StayDates::ReservedMessage(
             {4, QDateTime(soon, QTime(14, 0)), QDateTime(soon.addDays(2), QTime(12, 0)), "ANA SOUZA"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QStringList before = Stored();
        (this->*c.run)(c.room, c.from, c.to, c.message);
        EXPECT_EQ(vcltest::PendingExpectations(), 0);
        EXPECT_EQ(Stored(), before);
        vcltest::Reset();
    }
}

TEST_F(StayDatesTest, AdjacentDaysAndOtherRoomsAreFree)
{
    // Ending on the day another begins, beginning on the day another ends, or in another room.
    EXPECT_FALSE(StayDates::ReservedOver(db(), 11, At("2027-03-08 14:00"), At("2027-03-10 12:00")));
    EXPECT_FALSE(StayDates::ReservedOver(db(), 11, At("2027-03-12 14:00"), At("2027-03-14 12:00")));
    EXPECT_FALSE(StayDates::ReservedOver(db(), 13, At("2027-03-10 14:00"), At("2027-03-12 12:00")));
    // A reservation edited over its own days, and the one being used, do not refuse themselves.
    RR::TReserva own = RR::Le(db(), 1);
    own.Saida = At("2027-03-13 12:00");
    EXPECT_FALSE(RR::Recusa(db(), own));
    EXPECT_EQ(RR::Grava(db(), own, 7), 1);
    EXPECT_EQ(RR::RecusaUso(db(), RR::Le(db(), 2), At("2027-03-20 14:00"), At("2027-03-23 12:00")), QString());
    // Within one day, that day counts.
    EXPECT_TRUE(StayDates::ReservedOver(db(), 11, At("2027-03-11 08:00"), At("2027-03-11 18:00")));
}

TEST_F(StayDatesTest, TheDatabaseRefusesAnInvertedReservationOrLineOnceUpdated)
{
    // A database of an older version, without the checks, brought up to date.
    db().EndReadTransaction();
    db().ExecDirect("ALTER TABLE CAD_RESERVA DROP CONSTRAINT CK_RESERVA_ORDEM");
    db().ExecDirect("ALTER TABLE VENDAITEM DROP CONSTRAINT CK_VENDAITEM_ORDEM");
    db().Close();
    dbschema::UpdateDatabase(db());
    EXPECT_ANY_THROW(Reservation(9, 11, "2027-05-03 14:00", "2027-05-01 12:00"));
    AddSale(60, "ORÇAMENTO");
    const char* line =
        "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, INICIO, "
        "FIM) VALUES (60, ?, 11, 'APTO 101', 1, 100, ?, ?)";
    EXPECT_ANY_THROW(Exec(line, {1, At("2027-05-03 14:00"), At("2027-05-01 12:00")}));
    // Ended at its start (a room moved at once), open, or without a start: kept.
    Exec(line, {2, At("2027-05-03 14:00"), At("2027-05-03 14:00")});
    Exec(line, {3, At("2027-05-03 14:00"), QVariant(QMetaType(QMetaType::QDateTime))});
    Exec(line, {4, QVariant(QMetaType(QMetaType::QDateTime)), At("2027-05-03 14:00")});
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM").toInt(), 3);
}

} // namespace
