// The stay's part of the sale document: the rooms a loaded sale holds (a cancelled room line left
// out, a sale without rooms carrying no part), the part a save carries by the line of business,
// and the rooms marked occupied or free.

#include "StaysFixture.h"
#include "platform/data/StatementCache.h"
#include "sales/SaleDocumentParts.h"
#include "sales/SaleDocumentSave.h"
#include "services/stays/SaleDocumentStayCharges.h"
#include "services/stays/SaleDocumentStayPart.h"

namespace {

using SaleDocumentStayPart::TStay;

class StayPart : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddCustomer(1, "ANA SOUZA");
        AddUnit(11, 101, "APARTAMENTO", "S");
        AddUnit(12, 102, "APARTAMENTO", "N");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_TIPOITEM, STATUS) VALUES (21, 'AGUA', 'PRODUTO', "
             "'ATIVO')");
        AddSale(50, "ORÇAMENTO");
        AddSale(60, "VENDA");
        const char* const lines[] = {
            // Room 101 for two, closed; then room 102 for three, running; a water; room 101 cancelled.
            "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, QTDE_PESSOAS, INICIO, FIM) "
            "VALUES (50, 1, 11, 'APTO 101', 2, 2, '2026-06-28 12:00', '2026-06-30 12:00')",
            "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, QTDE_PESSOAS, INICIO) "
            "VALUES (50, 2, 12, 'APTO 102', 1, 3, '2026-06-30 12:00')",
            "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE) VALUES (50, 3, 21, "
            "'AGUA', 2)",
            "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, QTDECANCELADA, INICIO) "
            "VALUES (50, 4, 11, 'APTO 101', 1, 1, '2026-06-30 12:00')",
            "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE) VALUES (60, 1, 21, "
            "'AGUA', 1)",
        };
        for (const char* l : lines) Exec(QString::fromUtf8(l));
    }
};

TEST_F(StayPart, TheRoomsOfASaleAreReadWithItAndASaleWithoutRoomsHasNoPart)
{
    const std::optional<SaleDocument::TSaleDocument> stay = SaleDocument::Load(db(), 50);
    ASSERT_TRUE(stay);
    const TStay* part = stay->Kind<TStay>();
    ASSERT_NE(part, nullptr);
    QStringList rooms;
    for (const SaleDocumentStayPart::TRoom& r : part->Rooms)
        rooms << QString("%1:%2:%3:%4:%5>%6")
                     .arg(r.Line)
                     .arg(r.Product)
                     .arg(r.Room)
                     .arg(r.Guests)
                     .arg(r.Start.toString("dd/MM hh:mm"), r.End.isValid() ? r.End.toString("dd/MM hh:mm") : "-");
    EXPECT_EQ(rooms, (QStringList{"1:11:101:2:28/06 12:00>30/06 12:00", "2:12:102:3:30/06 12:00>-"}));

    const std::optional<SaleDocument::TSaleDocument> sale = SaleDocument::Load(db(), 60);
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->Kind<TStay>(), nullptr);
}

TEST_F(StayPart, TheSavesPartFollowsTheBusinessTheProposalAndTheAlteration)
{
    struct TCase {
        const char* Business;
        bool Proposal, Altering;
        int Reservation;
        bool Part, Stay;
        std::optional<bool> Rooms;
    };
    const TCase cases[] = {
        {"HOTEL", true, false, -1, true, true, true},     // a check-in holds its rooms
        {"HOTEL", false, false, -1, true, true, false},   // a check-out frees them
        {"HOTEL", false, true, -1, true, true, {}},       // an altered stay leaves them as they are
        {"CAÇAMBAS", true, false, -1, true, false, true}, // a rental holds them too
        {"CAÇAMBAS", false, true, -1, false, false, {}},  // an altered rental adds nothing
        {"VAREJO", true, false, -1, false, false, {}},    // a shop's sale adds nothing
        {"VAREJO", false, false, 7, true, false, {}},     // but a reservation handed over goes
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(
            QString("%1 %2 %3 %4").arg(c.Business).arg(c.Proposal).arg(c.Altering).arg(c.Reservation).toStdString());
        const auto part =
            SaleDocumentStayPart::Collect(QString::fromUtf8(c.Business), c.Proposal, c.Altering, c.Reservation);
        ASSERT_EQ(part != nullptr, c.Part);
        if (!part) continue;
        EXPECT_EQ(part->Stay, c.Stay);
        EXPECT_EQ(part->NumberedWhenSold(), c.Stay);
        EXPECT_EQ(part->Rooms, c.Rooms);
        EXPECT_EQ(part->Reservation, c.Reservation);
    }
}

TEST_F(StayPart, OnlyTheRoomsOfTheSaleAreMarked)
{
    auto mark = [this](int product) {
        return Value("SELECT COALESCE(PROD_APTO_OCUPADO, '-') FROM PRODUTOS WHERE COD_PRODUTO = ?", {product})
            .toString();
    };
    SaleDocumentStayPart::MarkRooms(db(), 50, false);
    EXPECT_EQ(mark(11) + mark(12) + mark(21), "NN-");
    SaleDocumentStayPart::MarkRooms(db(), 50, true);
    EXPECT_EQ(mark(11) + mark(12) + mark(21), "SS-");
    SaleDocumentStayPart::MarkRooms(db(), 60, false); // a sale without rooms marks none
    EXPECT_EQ(mark(11) + mark(12) + mark(21), "SS-");
}

// A stay checked out ends its room lines still running at the check-out: a closed one keeps its
// end, a cancelled room line and a consumption line are left as they are, and the rooms are freed.
TEST_F(StayPart, ACheckOutEndsTheRunningRoomLinesAndFreesTheRooms)
{
    SaleDocumentStayPart::Register();
    SaleDocumentParts::TPart stay;
    for (const SaleDocumentParts::TPart& p : SaleDocumentParts::Parts())
        if (p.Name == "estadia") stay = p;
    ASSERT_TRUE(stay.Write);
    SaleDocumentSave::TDocument doc;
    doc.Document = 50;
    doc.Customer = 1;
    doc.Kinds.push_back(SaleDocumentStayPart::Collect("HOTEL", false, false, -1));
    const QList<QPair<QString, QVariant>> row{{"DT_VENDA", QDateTime(QDate(2026, 7, 2), QTime(11, 30))}};
    stay.Write(db(), {doc, row, 50});
    QStringList ends;
    for (const QVariantList& r :
         data::CachedRows(db(), "SELECT COD_VENDAITEM, COALESCE(CAST(FIM AS VARCHAR(24)), '-') FROM VENDAITEM WHERE "
                                "NOTA_FISCAL = 50 ORDER BY COD_VENDAITEM"))
        ends << r.value(0).toString() + ">" + r.value(1).toString().left(16);
    EXPECT_EQ(ends, (QStringList{"1>2026-06-30 12:00", "2>2026-07-02 11:30", "3>-", "4>-"}));
    EXPECT_EQ(Value("SELECT LIST(PROD_APTO_OCUPADO, '') FROM PRODUTOS WHERE COD_PRODUTO IN (11, 12)").toString(), "NN");
    EXPECT_EQ(Value("SELECT LOG_TIPO FROM CAD_LOG").toString(), "CHECK-OUT");
}

} // namespace

TEST_F(StayPart, ALineSentAndRemovedSinceIsSkippedWhenTheBatchIsMarked)
{
    SaleDocumentSave::MarkTransmitted(db(), 50, 1);
    EXPECT_NO_THROW(SaleDocumentSave::MarkTransmitted(db(), 50, 99));
    SaleDocumentSave::MarkTransmitted(db(), 50, 3);
    QStringList marks;
    for (const QVariantList& r :
         data::CachedRows(db(), "SELECT COD_VENDAITEM, COALESCE(TRANSMITIDO, '-') FROM VENDAITEM "
                                "WHERE NOTA_FISCAL = 50 ORDER BY COD_VENDAITEM"))
        marks << r.value(0).toString() + "=" + r.value(1).toString();
    EXPECT_EQ(marks, (QStringList{"1=S", "2=-", "3=S", "4=-"}));
}

TEST_F(StayPart, ClearingTheSentMarksLeavesNoLineOfTheSaleMarked)
{
    SaleDocumentSave::MarkTransmitted(db(), 50, 1);
    SaleDocumentSave::MarkTransmitted(db(), 50, 3);
    SaleDocumentSave::ClearTransmitted(db(), 50);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 50 AND TRANSMITIDO IS NOT NULL").toInt(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 50").toInt(), 4);
}
