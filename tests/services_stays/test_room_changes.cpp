// "Trocar" offscreen against the test database: the refusals, the line that moves when the one
// handed over is closed, room numbers typed with leading zeros, and a move that fails half-way.

#include "StaysFixture.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/stays/SaleDocumentHotel.h"
#include "services/stays/StaysHandover.h"
#include "services/stays/cadTrocaAptoU.h"

namespace {

// Each test starts from sale 50, with one closed and one open room line and two of four rooms
// taken. The handover in StaysScreens is global, so TearDown empties it before the next test.
class RoomChange : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddCustomer(1, "ANA SOUZA");
        AddUnit(11, 101, "APARTAMENTO", "N");
        AddUnit(12, 102, "APARTAMENTO", "S");
        AddUnit(13, 103, "APARTAMENTO", "N");
        AddUnit(14, 104, "APARTAMENTO", "S");
        AddSale(50, "ORÇAMENTO");
        // Line 1 ended in room 101, line 2 open in room 102.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, INICIO, FIM) "
             "VALUES (50, 1, 11, 'APTO 101', 2, 150, '2026-06-28 12:00', '2026-06-30 12:00')");
        // With no FIM this line is the open one; its room 102 is marked "S" to match.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, INICIO) "
             "VALUES (50, 2, 12, 'APTO 102', 1, 180, '2026-06-30 12:00')");
        StaysScreens::RoomChange() = {"101", 101, 50, 1};
    }
    void TearDown() override
    {
        StaysScreens::RoomChange() = {};
        StaysTest::TearDown();
    }
    // Lists the sale's lines, then the room flags, so that one comparison catches a half-done
    // move. Products without a room number are left out.
    QStringList State()
    {
        return Rows("SELECT COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT FROM VENDAITEM WHERE NOTA_FISCAL = 50 "
                    "ORDER BY COD_VENDAITEM") +
               Rows("SELECT PROD_APTO, PROD_APTO_OCUPADO FROM PRODUTOS WHERE PROD_APTO IS NOT NULL ORDER BY "
                    "PROD_APTO");
    }
};

TEST_F(RoomChange, RefusesAnEmptyOrTakenRoomAndMovesTheOpenLine)
{
    TcadTrocaAptoF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.edtAnterior->Text(), "102") << "the handed line is closed: the open one moves";
    const QStringList antes = State();
    vcltest::Type(f.edtAptoAtual, "x");
    EXPECT_EQ(f.edtAptoAtual->Text(), "") << "digits only";
    vcltest::ExpectDialog("Favor informar o novo Apto!");
    vcltest::PressKey(f.edtAptoAtual, VK_RETURN);
    // 104 is taken, 102 is the stay's own room and 999 is not registered: all three get the same
    // refusal.
    for (const char* typed : {"0104", "102", "999"}) {
        f.edtAptoAtual->SetText(typed);
        vcltest::ExpectDialog("Apartamento Ocupado.\rEscolha outro!");
        vcltest::Press(f.btnOK);
        // Zero pending means the expected dialog did appear for this room.
        EXPECT_EQ(vcltest::PendingExpectations(), 0) << typed;
    }
    EXPECT_EQ(State(), antes);
    EXPECT_FALSE(f.Moved);
    f.edtAptoAtual->SetText("0103");
    vcltest::ExpectDialog("Apartamento trocado com sucesso!");
    vcltest::Press(f.btnOK);
    EXPECT_TRUE(f.Moved);
    EXPECT_EQ(State(), QStringList({"1 | 11 | APTO 101 | 2 | 150", "2 | 13 | APTO 103 | 1 | 180", "101 | N", "102 | N",
                                    "103 | S", "104 | S"}));
}

TEST_F(RoomChange, AMoveThatFailsHalfWayLeavesTheStayAsItWas)
{
    const QStringList antes = State();
    db().ExecDirect("CREATE EXCEPTION E_TROCA_APTO 'falha forçada'");
    // Fires only when a room becomes "S", so freeing 102 gets through while taking 103 fails.
    db().ExecDirect("CREATE TRIGGER TROCA_APTO_FALHA FOR PRODUTOS BEFORE UPDATE AS BEGIN IF (NEW.PROD_APTO_OCUPADO "
                    "= 'S') THEN EXCEPTION E_TROCA_APTO; END");
    EXPECT_ANY_THROW(SaleDocumentSave::MoveRoomLine(db(), {50, 2, 102, 13, 103}));
    db().ExecDirect("DROP TRIGGER TROCA_APTO_FALHA");
    EXPECT_EQ(State(), antes);
}

} // namespace
