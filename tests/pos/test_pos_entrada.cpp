// The point of sale's item entry without the screen: the sale's tables opened for a code, a new
// line row, the table a typed table field stands for, the seller taken from the list, the code
// field's moving keys, the scale row read for a weighing.

#include "PosFixture.h"
#include "platform/vcl/Controls.h"
#include "pos/cadVendaMercadoEntrada.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PosEntryRoutinesTest : public PosTest {};

// The lines open only under a numbered sale: a new sale's empty row or a sale of number 0 has none.
TEST_F(PosEntryRoutinesTest, TheLinesOpenUnderANumberedSale)
{
    TQuery sale(dadosF->Dados), lines(dadosF->Dados);
    sale.SQL.Add("SELECT NOTA_FISCAL FROM VENDA WHERE NOTA_FISCAL >= 0 ORDER BY NOTA_FISCAL");
    lines.SQL.Add("SELECT * FROM VENDAITEM");
    cadVendaMercadoEntrada::OpenSaleTables(sale, lines);
    EXPECT_TRUE(sale.Active());
    EXPECT_FALSE(lines.Active());
    sale.Close();
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL) VALUES (0)");
    cadVendaMercadoEntrada::OpenSaleTables(sale, lines);
    EXPECT_FALSE(lines.Active());
    sale.Close();
    st.Exec("DELETE FROM VENDA WHERE NOTA_FISCAL = 0");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL) VALUES (900)");
    cadVendaMercadoEntrada::OpenSaleTables(sale, lines);
    EXPECT_TRUE(lines.Active());
}

// The sale goes into edit for a line only when the line's seller is written to it.
TEST_F(PosEntryRoutinesTest, ANewLineRowUnderTheSale)
{
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL) VALUES (900)");
    for (const bool sellerOnSale : {false, true}) {
        TTable sale(dadosF->Dados), lines(dadosF->Dados);
        sale.TableName = "VENDA";
        lines.TableName = "VENDAITEM";
        cadVendaMercadoEntrada::BeginLine(sale, lines, sellerOnSale);
        EXPECT_EQ(sale.State(), sellerOnSale ? dsEdit : dsBrowse) << sellerOnSale;
        EXPECT_EQ(lines.State(), dsInsert) << sellerOnSale;
        lines.Cancel();
        if (sellerOnSale) sale.Cancel();
    }
}

// A numbered bill in edit is its own table; any other sale keeps the table typed.
TEST_F(PosEntryRoutinesTest, TheTypedTableOfANumberedBillIsItsNumber)
{
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, NOTA_MESA) VALUES (900, '77', 5)");
    const struct {
        bool numbered, editing;
        int table;
    } cases[] = {{true, true, 77}, {true, false, 5}, {false, true, 5}};
    for (const auto& c : cases) {
        TTable sale(dadosF->Dados), lines(dadosF->Dados);
        sale.TableName = "VENDA";
        lines.TableName = "VENDAITEM";
        sale.Open();
        if (c.editing) sale.Edit();
        EXPECT_EQ(cadVendaMercadoEntrada::TypedTable(sale, lines, c.numbered), c.table) << c.numbered << c.editing;
        EXPECT_TRUE(lines.Active());
        if (c.editing) sale.Cancel();
    }
}

// The list's row gives its code and the list closes; a closed or empty list gives none and stays.
TEST_F(PosEntryRoutinesTest, TheSellerTakenFromTheListClosesIt)
{
    const std::unique_ptr<TQuery> sellers(cadVendaMercadoDados::NewSellersQuery(dadosF->Dados));
    EXPECT_FALSE(cadVendaMercadoEntrada::TakeSeller(*sellers));
    sellers->Open();
    EXPECT_FALSE(cadVendaMercadoEntrada::TakeSeller(*sellers));
    EXPECT_TRUE(sellers->Active());
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (5, 'CARLOS', 'ATIVO')");
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (7, 'ANA', 'ATIVO')");
    sellers->Close();
    sellers->Open();
    sellers->Next(); // on CARLOS: the list is by name
    EXPECT_EQ(cadVendaMercadoEntrada::TakeSeller(*sellers), std::optional<QString>("5"));
    EXPECT_FALSE(sellers->Active());
}

TEST_F(PosEntryRoutinesTest, TheCodeFieldsMovingKeys)
{
    using cadVendaMercadoLinha::TEntryMove;
    const struct {
        Word key;
        std::optional<TEntryMove> move;
    } cases[] = {{VK_ESCAPE, TEntryMove::CodeBack}, {VK_LEFT, TEntryMove::CodeBack}, {VK_RIGHT, TEntryMove::CodeOn},
                 {VK_RETURN, std::nullopt},         {VK_UP, std::nullopt},           {Word('7'), std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(cadVendaMercadoEntrada::CodeKeyMove(c.key), c.move) << c.key;
}

// The first reason wins: a comma while starting up is still the start-up, a comma while weighing a swap.
TEST_F(PosEntryRoutinesTest, WhyALineAskedForStops)
{
    using cadVendaMercadoEntrada::TEntryStop;
    const struct {
        bool startingUp;
        const char* code;
        bool weighing;
        TEntryStop stop;
    } cases[] = {
        {true, "", true, TEntryStop::StartingUp}, {true, "789", false, TEntryStop::StartingUp},
        {false, "2,5", true, TEntryStop::Swap},   {false, ",", false, TEntryStop::Swap},
        {false, "", true, TEntryStop::Weighing},  {false, "789", true, TEntryStop::Weighing},
        {false, "  ", false, TEntryStop::NoCode}, {false, "789", false, TEntryStop::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cadVendaMercadoEntrada::EntryStop(c.startingUp, c.code, c.weighing), c.stop)
            << c.startingUp << c.code << c.weighing;
}

// A row changed in the scale register between two weighings is the one the next weighing uses.
TEST_F(PosEntryRoutinesTest, TheScaleRowIsReadAfreshAndLeftClosed)
{
    const std::unique_ptr<TQuery> rows(cadVendaMercadoDados::NewScaleQuery(dadosF->Dados));
    rows->BeforeOpen = [](TDataSet* d) { static_cast<TQuery*>(d)->ParamByName("pCaixa").SetAsInteger(1); };
    EXPECT_FALSE(cadVendaMercadoEntrada::ReadScaleRow(*rows).Found);
    EXPECT_FALSE(rows->Active());
    st.Exec("INSERT INTO CAD_BALANCA (CODIGO, BALANCA_MODELO, BALANCA_PORTA_SERIAL, BALANCA_VELOCIDADE) VALUES (1, "
            "'FILIZOLA', 'COM2', '4800')");
    rows->Open(); // a reading left open from before the change
    st.Exec("UPDATE CAD_BALANCA SET BALANCA_MODELO = 'TOLEDO' WHERE CODIGO = 1");
    const cadVendaMercadoDados::TScaleRow row = cadVendaMercadoEntrada::ReadScaleRow(*rows);
    EXPECT_TRUE(row.Found);
    EXPECT_EQ(row.Model, "TOLEDO");
    EXPECT_EQ(row.Port, "COM2");
    EXPECT_EQ(row.Speed, "4800");
    EXPECT_FALSE(rows->Active());
}

} // namespace
