// The stay's part of the sale document: the rooms a loaded sale holds (a cancelled room line left
// out, a sale without rooms carrying no part).

#include "StaysFixture.h"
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

} // namespace
