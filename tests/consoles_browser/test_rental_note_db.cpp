// "Adicionar na nota fiscal" on the test database: the CFOP by product kind and states, the unit
// price to four decimals, the order number split, the checks, and the note-only quote written
// without touching any other sale.
#include "BrowserFixture.h"
#include "consoles/browser/PesqVendaNota.h"

using namespace PesqVendaLocacao;

namespace {

// Runs the making and storing of a note from one rental line against the test database. SetUp lays
// down a rental holding a container and some sand, beside documents of another user. Nota() turns
// the sand line into a TRentalNote through NotaDaLinha and adds the user and the time, and
// StoreRentalNote writes it. Sales() lists the sale table before and after, so a stray write to
// another document shows up as a difference. The plain rules need no rows and are tested without
// the fixture.
class RentalNoteDb : public BrowserDataTest {
protected:
    void SetUp() override
    {
        BrowserDataTest::SetUp();
        Exec("UPDATE EMPRESA SET ESTADO = 'MG'");
        // A company in MG selling to a customer in SP crosses states, which leads to the 6.101
        // expected of the stored quote.
        Exec("UPDATE CLIENTES SET COD_ESTADO = 'SP' WHERE COD_CLIENTE = 2");
        Product(12, 12);
        // Sets the container's kind to rental, so that only the sand counts as goods.
        Exec("UPDATE PRODUTOS SET PROD_TIPOITEM = 'LOCAÇÃO' WHERE COD_PRODUTO = 12");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, UNIDADE, PROD_TIPOITEM, CUSTO) VALUES (31, "
             "'AREIA', 'ATIVO', 'M3', 'PRODUTO ACABADO', 2.5)");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_TIPOITEM) VALUES (32, 'FRETE', 'ATIVO', "
             "'SERVIÇO')");
        // The rental of user 50 (an open quote itself) with a container and 3 m3 of sand for 10,00.
        Doc(300, "ORÇAMENTO", 2, 50, "NR_ORCAMENTO", 4410, "S");
        Exec("UPDATE VENDA SET NF = 777 WHERE NOTA_FISCAL = 300");
        Item(300, 1, 12, 55);
        Item(300, 2, 31, 55);
        // 3 x 3.33 is 9.99 and not 10, so the tests can tell a unit price worked out from the
        // total from one copied from the item.
        Exec("UPDATE VENDAITEM SET QTDE = 3, VL_UNIT = 3.33, VL_VENDIDO = 10 WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM "
             "= 2");
        // Other users' and other documents.
        Doc(301, "VENDA", 1, 51, "NR_ORCAMENTO", 4411, "N");
        Doc(302, "ORÇAMENTO", 1, 51, "NR_ORCAMENTO", 4412, "S");
    }
    TLinhaLocacao Linha(int item = 2)
    {
        TLinhaLocacao l;
        l.Referencia = 300;
        l.Item = item;
        l.NotaFiscal = "1234B";
        return l;
    }
    SaleDocumentSave::TRentalNote Nota()
    {
        SaleDocumentSave::TRentalNote n = NotaDaLinha(db(), Linha());
        n.User = 50;
        n.Now = Now();
        return n;
    }
    // Every sale row but `except`, column by column.
    QStringList Sales(int except)
    {
        QStringList out;
        TQuery q(&db());
        // The fixed order lets two lists be compared row by row, and SELECT * takes in columns
        // added to the table later.
        q.SQL.Add("SELECT * FROM VENDA WHERE NOTA_FISCAL <> :P ORDER BY NOTA_FISCAL");
        q.ParamByName("P").SetAsInteger(except);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList row;
            for (int i = 0; i < q.FieldCount(); ++i) row << q.Fields(i)->AsString();
            out << row.join('|');
        }
        return out;
    }
};

} // namespace

// The CFOP starts with 5 when customer and company share a state and with 6 otherwise. Finished or
// in-process goods end in 101, resale goods and an empty kind in 102.
TEST(RentalNoteRules, CfopUnitPriceAndOrderNumber)
{
    const struct {
        const char* Tipo;
        const char* Uf;
        const char* Cfop;
    } casos[] = {{"PRODUTO ACABADO", "SP", "6.101"},
                 {"PRODUTO EM PROCESSO", "SP", "6.101"},
                 {"MERCADORIA PARA REVENDA", "SP", "6.102"},
                 {"PRODUTO ACABADO", "MG", "5.101"},
                 {"", "MG", "5.102"}};
    for (const auto& c : casos) EXPECT_EQ(CfopNota(c.Tipo, c.Uf, "MG"), c.Cfop) << c.Tipo << " " << c.Uf;
    EXPECT_DOUBLE_EQ(UnitarioNota(rtl::Currency(10), 3), 3.3333);
    // A zero quantity gives a zero price instead of a division by zero.
    EXPECT_DOUBLE_EQ(UnitarioNota(rtl::Currency(10), 0), 0);
    EXPECT_EQ(OsNota("1234B"), (QPair<QVariant, QVariant>{1234LL, "B"}));
    const QPair<QVariant, QVariant> semLetra = OsNota("1234");
    EXPECT_EQ(semLetra.first.toLongLong(), 1234);
    // A missing letter comes back as null, not as empty text; an empty order number likewise gives
    // a null number and not 0.
    EXPECT_TRUE(semLetra.second.isNull());
    EXPECT_TRUE(OsNota("").first.isNull());
}

TEST_F(RentalNoteDb, TheChecksStopARentalWithoutGoodsOrCustomer)
{
    EXPECT_EQ(ChecaNota(db(), 300), "");
    Exec("UPDATE VENDAITEM SET COD_PRODUTO = 32 WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 2");
    EXPECT_EQ(ChecaNota(db(), 300), QString::fromUtf8(MsgSemProdutos));
    // The sand goes back first, so the next message can come only from the missing customer.
    Exec("UPDATE VENDAITEM SET COD_PRODUTO = 31 WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 2");
    Exec("UPDATE VENDA SET COD_CLIENTE = NULL WHERE NOTA_FISCAL = 300");
    EXPECT_EQ(ChecaNota(db(), 300), QString::fromUtf8(MsgSemCliente));
}

TEST_F(RentalNoteDb, ANewQuoteTakesTheItemsGoodsAndNoOtherSaleChanges)
{
    const SaleDocumentSave::TRentalNote n = Nota();
    ASSERT_EQ(n.Lines.size(), 1); // the selected item only: the container is not goods
    const QStringList antes = Sales(-1);

    // The rental itself is an open quote of the user: it is never the target.
    const SaleDocumentSave::TRentalNoteResult r = SaleDocumentSave::StoreRentalNote(db(), n);
    EXPECT_TRUE(r.New);
    EXPECT_NE(r.Target, 300);
    // The first list held every row, so equality also proves that the target was added: an
    // existing row used as target would be missing on the right.
    EXPECT_EQ(antes, Sales(r.Target));
    TQuery v(&db());
    v.SQL.Add("SELECT * FROM VENDA WHERE NOTA_FISCAL = :P");
    v.ParamByName("P").SetAsInteger(r.Target);
    v.Open();
    EXPECT_EQ(v.FieldByName("COD_CLIENTE")->AsInteger(), 2);
    EXPECT_EQ(v.FieldByName("NOTA_SONFE")->AsString() + v.FieldByName("BO_ORCAMENTO")->AsString() +
                  v.FieldByName("STATUS_NOTA")->AsString() + "/" + v.FieldByName("COD_CFOP")->AsString(),
              QString::fromUtf8("SSORÇAMENTO/6.101"));
    EXPECT_EQ(v.FieldByName("FRETE")->AsString(), QString::fromUtf8("1 - POR CONTA DO DESTINATÁRIO/REMETENTE"));
    // The total follows the item's sold value; 3 x 3.3333 would give 9.9999.
    EXPECT_DOUBLE_EQ(v.FieldByName("TOTAL_LIQUIDO")->AsFloat(), 10);
    EXPECT_DOUBLE_EQ(v.FieldByName("NOTA_TOT_RESTANTE")->AsFloat(), 10);
    EXPECT_GT(v.FieldByName("NR_ORCAMENTO")->AsInteger(), 4412);
    // Its sale number is no other document's.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDA WHERE NF = ?", {v.FieldByName("NF")->AsInteger()}).toInt(), 1);
    TQuery i(&db());
    i.SQL.Add("SELECT * FROM VENDAITEM WHERE NOTA_FISCAL = :P");
    i.ParamByName("P").SetAsInteger(r.Target);
    i.Open();
    EXPECT_EQ(i.RecordCount(), 1);
    // This is 10 / 3 to four decimals, not the 3.33 stored on the rental item.
    EXPECT_DOUBLE_EQ(i.FieldByName("VL_UNIT")->AsFloat(), 3.3333);
    EXPECT_EQ(i.FieldByName("VENDAITEM_OS")->AsInteger(), 1234);
    EXPECT_EQ(i.FieldByName("VENDAITEM_LETRA")->AsString() + i.FieldByName("CST")->AsString() +
                  i.FieldByName("TIPOVENDAITEM")->AsString() + i.FieldByName("UNIDADE")->AsString(),
              "B102PRODUTOM3");
    EXPECT_DOUBLE_EQ(i.FieldByName("VL_CUSTO")->AsFloat(), 2.5);

    // Again: the goods go to the same quote, whose CFOP stays; the next new quote another number.
    Exec("UPDATE VENDA SET COD_CFOP = '5.405' WHERE NOTA_FISCAL = ?", {r.Target});
    const QStringList depois = Sales(r.Target);
    const SaleDocumentSave::TRentalNoteResult r2 = SaleDocumentSave::StoreRentalNote(db(), n);
    EXPECT_EQ(r2.Target, r.Target);
    EXPECT_FALSE(r2.New);
    EXPECT_EQ(depois, Sales(r.Target));
    EXPECT_EQ(Value("SELECT COD_CFOP FROM VENDA WHERE NOTA_FISCAL = ?", {r.Target}).toString(), "5.405");
    // Storing the same line twice adds its goods twice: 10 + 10.
    EXPECT_DOUBLE_EQ(Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {r.Target}).toDouble(), 20);
    // A deleted quote is no longer a target, so the third call opens a new one. The deleted row
    // keeps its NF, and that number must not be given out again.
    Exec("UPDATE VENDA SET EXCLUIDO = 'S' WHERE NOTA_FISCAL = ?", {r.Target});
    const SaleDocumentSave::TRentalNoteResult r3 = SaleDocumentSave::StoreRentalNote(db(), n);
    EXPECT_TRUE(r3.New);
    EXPECT_NE(Value("SELECT NF FROM VENDA WHERE NOTA_FISCAL = ?", {r3.Target}).toInt(),
              Value("SELECT NF FROM VENDA WHERE NOTA_FISCAL = ?", {r.Target}).toInt());
}
