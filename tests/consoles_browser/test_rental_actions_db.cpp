// The writes of the rental menu's driver and delivery actions on the test database: the
// attendance mark between two stations, the undo of a driver and of a delivery, the drivers'
// reports and the zero-value closing, each row whole or not at all.
#include "BrowserFixture.h"
#include "consoles/browser/PesqVendaLocacao.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/DateUtils.h"

using namespace PesqVendaLocacao;

namespace {

// A TIMESTAMP as the data layer hands it back.
QDateTime MomentoDe(const QVariant& v)
{
    // QVariant does not turn a Double into a QDateTime, so a serial date has to be converted by
    // hand before it can equal an expected moment. A NULL column takes the second branch and comes
    // out as an invalid QDateTime, which equals none of the moments the tests expect.
    return v.typeId() == QMetaType::Double ? rtl::DateTimeToQDateTime(v.toDouble()) : v.toDateTime();
}

class RentalActionsDb : public BrowserDataTest {
protected:
    void SetUp() override
    {
        BrowserDataTest::SetUp();
        Product(12, 12);
        Exec("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'S' WHERE COD_PRODUTO = 12");
        // The opening stock of 4 is the base of the later stock checks: giving 2 back must show 6
        // here, and an undo that moves no stock must leave 4.
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, QT_ESTOQUE) VALUES (30, 'BOTIJAO', 'ATIVO', 4)");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, QT_ESTOQUE, COD_VASILHAME, PROD_MOTIVOCANC) "
             "VALUES (31, 'GAS', 'ATIVO', 0, 30, 'ENTREGA')");
        Doc(300, "ORÇAMENTO", 2, 50, "NR_ORCAMENTO", 4410, "S");
        // Goods of zero value are what the closing test needs; the net total is forced here,
        // whatever the lines cost.
        Exec("UPDATE VENDA SET TOTAL_LIQUIDO = 0 WHERE NOTA_FISCAL = 300");
        Item(300, 1, 12, 55);
        Item(300, 2, 31, 56);
    }
    // A container line delivered by driver 9, its pickup handed to driver 8.
    void Drivers(int doc, int line)
    {
        // The two dispatch times take Now() and the delivery takes the fixed kEntregou, so a test
        // can tell from which column a copied time came.
        Exec("UPDATE VENDAITEM SET COD_FUNCIONARIO = 9, HORA_PASSOUENTREGAR = ?, COD_FUNCIONARIO2 = 8, "
             "HORA_PASSOURETIRAR = ?, HORA_ENTREGOU = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?",
             {Now(), Now(), kEntregou, doc, line});
    }
    // NULL becomes "-" so that several columns can be joined and compared in one string, as "--"
    // for two empty ones. An empty string stays empty and is thus told apart from NULL. The column
    // name is put into the text because SQL takes no parameter in that place.
    QString Col(const char* col, int doc = 300, int line = 1)
    {
        const QVariant v = Value(QStringLiteral("SELECT %1 FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?")
                                     .arg(QLatin1String(col)),
                                 {doc, line});
        return v.isNull() ? QStringLiteral("-") : v.toString();
    }
    // Builds the row as the grid would hand it to an action, read from the table at the moment of
    // the call. It has to be called after the updates that prepare the row, and again after an
    // action has changed it. Size, references, combination and report flags are not read; a test
    // that needs them sets them itself.
    TLinhaLocacao Linha(int doc, int line)
    {
        TLinhaLocacao l;
        l.Referencia = doc;
        l.Item = line;
        l.Produto = Value("SELECT COALESCE(COD_PRODUTO, 0) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?",
                          {doc, line})
                        .toInt();
        l.Tipo = Col("VENDAITEM_TIPO_RETIRADA", doc, line);
        // A missing driver comes from Col as "-", which toInt() turns into 0.
        l.Motorista1 = Col("COD_FUNCIONARIO", doc, line).toInt();
        l.Motorista2 = Col("COD_FUNCIONARIO2", doc, line).toInt();
        l.NotaFiscal = Col("VENDAITEM_OS", doc, line);
        l.Qtde = 1;
        return l;
    }
    const QDateTime kEntregou{QDate(2026, 12, 10), QTime(11, 30)};
};

} // namespace

// Two connections play two stations. The sale is taken as a whole: a mark of another user on a
// single line is enough to refuse it, and a refusal writes nothing.
TEST_F(RentalActionsDb, OneStationTakesTheAttendanceMark)
{
    // A connection of its own, opened with the fixture's parameters, so that the second user meets
    // the first one's mark through the database and not through shared memory.
    TDatabase outra;
    outra.Params = t_->Params();
    outra.Open();
    Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (60, 'DESPACHO2', 'ATIVO')");

    const TAtendimento a = TomaAtendimento(db(), 300, 50);
    EXPECT_TRUE(a.Livre);
    EXPECT_TRUE(a.Colocada);
    // The colleague is told who attends; nothing of his is written.
    const TAtendimento b = TomaAtendimento(outra, 300, 60);
    EXPECT_FALSE(b.Livre);
    EXPECT_EQ(b.Login, "GERENTE");
    // LIST(DISTINCT) would give two codes if the refused user had written on one line. It skips
    // NULL, so this says who marked, not how many lines are marked.
    EXPECT_EQ(Value("SELECT LIST(DISTINCT USUARIO_INICIOU) FROM VENDAITEM WHERE NOTA_FISCAL = 300").toString(), "50");
    // The holder goes on without placing it again.
    const TAtendimento c = TomaAtendimento(db(), 300, 50);
    EXPECT_TRUE(c.Livre);
    EXPECT_FALSE(c.Colocada);

    // A mark on one line only still belongs to the colleague: the empty line is left empty.
    LiberaAtendimento(db(), 300);
    Exec("UPDATE VENDAITEM SET USUARIO_INICIOU = 50 WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 2");
    EXPECT_FALSE(TomaAtendimento(outra, 300, 60).Livre);
    EXPECT_EQ(Col("USUARIO_INICIOU"), "-");
    // The release is given only the sale, not a user, so the mark of user 50 goes away even when
    // asked for through the other connection.
    LiberaAtendimento(outra, 300);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM WHERE USUARIO_INICIOU IS NOT NULL").toInt(), 0);
}

// One call takes back one step: with both drivers set the pickup driver goes, and the next call
// takes the delivery driver. In an exchange the same call also reaches the replaced item, which
// may belong to another sale.
TEST_F(RentalActionsDb, UndoDriverClearsThePickupDriverFirstAndTheReplacedItems)
{
    Drivers(300, 1);
    Exec("UPDATE VENDAITEM SET USUARIO_INICIOU = 50 WHERE NOTA_FISCAL = 300");
    DesfazMotorista(db(), Linha(300, 1));
    EXPECT_EQ(Col("COD_FUNCIONARIO2") + Col("HORA_PASSOURETIRAR"), "--");
    EXPECT_EQ(Col("COD_FUNCIONARIO"), "9");
    EXPECT_NE(Col("HORA_PASSOUENTREGAR"), "-");
    EXPECT_EQ(Col("USUARIO_INICIOU", 300, 2), "-");

    // The delivery driver next; a pickup without driver is a delivery again.
    Exec("UPDATE VENDAITEM SET VENDAITEM_TIPO_RETIRADA = 'RET' WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 1");
    // The row is read again, so Motorista2 is now 0 and the delivery driver is next in turn. With
    // the row from the first call, the action would still be told of driver 8.
    DesfazMotorista(db(), Linha(300, 1));
    EXPECT_EQ(Col("COD_FUNCIONARIO") + Col("HORA_PASSOUENTREGAR") + Col("VENDAITEM_TIPO_RETIRADA"), "--ENT");

    // A replacement item of another sale, without a combination code: the replaced item loses
    // its pickup driver.
    Doc(301, "ORÇAMENTO", 2, 50, {}, {}, "S");
    // The driver columns of the two sales are set apart: 301/1 has only delivery driver 9, while
    // 300/2 has delivery driver 9 and pickup driver 8. After the undo, 9 is gone from 301/1, 8 is
    // gone from 300/2, and the 9 of 300/2 remains.
    Item(301, 1, 12, 57, {}, "TRC");
    Drivers(300, 2);
    Exec("UPDATE VENDAITEM SET COD_FUNCIONARIO = 9, HORA_PASSOUENTREGAR = ?, VENDAITEM_REF_NOTAFISCAL = 300, "
         "VENDAITEM_REF_COD_VENDAITEM = 2 WHERE NOTA_FISCAL = 301",
         {Now()});
    // Linha does not read the reference columns, so they are repeated by hand and must match what
    // was just stored on the row.
    TLinhaLocacao troca = Linha(301, 1);
    troca.RefNotaFiscal = 300;
    troca.RefItem = 2;
    DesfazMotorista(db(), troca);
    EXPECT_EQ(Col("COD_FUNCIONARIO", 301, 1), "-");
    EXPECT_EQ(Col("COD_FUNCIONARIO2", 300, 2), "-");
    EXPECT_EQ(Col("COD_FUNCIONARIO", 300, 2), "9");
}

TEST_F(RentalActionsDb, DriversReportsToggleEachRowOnItsOwnValue)
{
    Exec("UPDATE VENDAITEM SET VENDAITEM_AVISOUENTREGOU = 'S' WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 1");
    TLinhaLocacao um = Linha(300, 1), dois = Linha(300, 2);
    // Linha leaves the flag alone, so it is set to agree with the 'S' stored above.
    um.AvisouEntregou = true;
    TrocaAviso(db(), um, false);
    TrocaAviso(db(), dois, false);
    EXPECT_EQ(Col("VENDAITEM_AVISOUENTREGOU", 300, 1) + Col("VENDAITEM_AVISOUENTREGOU", 300, 2), "-S");
    TrocaAviso(db(), dois, true);
    EXPECT_EQ(Col("VENDAITEM_AVISOURETIROU", 300, 2), "S");
}

// The closing writes the item and then the header of the sale, and both must stand or fall
// together. The same call is made twice, first with the header update refused and then without the
// obstacle.
TEST_F(RentalActionsDb, ZeroValueGoodsCloseTheRentalOrNothing)
{
    Drivers(300, 2);
    // Without a pickup driver on the line, the 9 found later in COD_FUNCIONARIO2 can only have
    // come from the delivery driver.
    Exec("UPDATE VENDAITEM SET COD_FUNCIONARIO2 = NULL, HORA_PASSOURETIRAR = NULL WHERE NOTA_FISCAL = 300");
    // A failure forced on the sale's closing leaves the item as it was.
    Exec("CREATE EXCEPTION E_TESTE_FECHAMENTO 'fechamento recusado'");
    // IS DISTINCT FROM also counts a change from NULL to a number; with <> the comparison would be
    // NULL and the trigger would stay silent.
    Exec("CREATE TRIGGER TESTE_FECHAMENTO FOR VENDA BEFORE UPDATE AS BEGIN IF (NEW.NF IS DISTINCT FROM OLD.NF) THEN "
         "EXCEPTION E_TESTE_FECHAMENTO; END");
    EXPECT_ANY_THROW(FechaEntregaValorZero(db(), 300, 2, 51));
    // "ENT--" is the untouched type followed by an empty FIM and an empty pickup driver, so no
    // part of the item's update survived the refusal.
    EXPECT_EQ(Col("VENDAITEM_TIPO_RETIRADA", 300, 2) + Col("FIM", 300, 2) + Col("COD_FUNCIONARIO2", 300, 2), "ENT--");
    EXPECT_EQ(Value("SELECT BO_ORCAMENTO FROM VENDA WHERE NOTA_FISCAL = 300").toString(), "S");

    Exec("DROP TRIGGER TESTE_FECHAMENTO");
    FechaEntregaValorZero(db(), 300, 2, 51);
    EXPECT_EQ(Col("VENDAITEM_TIPO_RETIRADA", 300, 2), "RET");
    const QVariantList tempos = data::CachedRow(
        db(), "SELECT VENDAITEM_DT_RETIRADA, HORA_PASSOURETIRAR, FIM, HORA_RETIRIU, COD_FUNCIONARIO2 FROM "
              "VENDAITEM WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 2");
    // The first four columns are times, and all of them take over the delivery moment instead of
    // the time of the closing. The index in the message names the column that differs.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(MomentoDe(tempos.value(i)), kEntregou) << i;
    EXPECT_EQ(tempos.value(4).toInt(), 9);
    const QVariantList venda = data::CachedRow(
        db(), "SELECT STATUS_NOTA, BO_ORCAMENTO, NF, USUARIO_ENCERROU FROM VENDA WHERE NOTA_FISCAL = 300");
    // NF takes the 4410 that the sale carried as its order number, and 51 is the user passed to
    // the call.
    EXPECT_EQ(venda, (QVariantList{"VENDA", "N", 4410, 51}));
}

// The undo works on the goods' line, the stock of the container behind it, the partial deliveries
// and the header. The sale is first put in the closed state so that its reopening can be seen.
TEST_F(RentalActionsDb, UndoDeliveryOfGoodsGivesTheStockBackAndOpensTheSale)
{
    Exec("UPDATE VENDA SET BO_ORCAMENTO = 'N', STATUS_NOTA = 'VENDA' WHERE NOTA_FISCAL = 300");
    // The entry date lies one day back, so that INICIO returning to it cannot be confused with the
    // moment of the undo.
    Exec("UPDATE VENDAITEM SET HORA_ENTREGOU = ?, QTDE = 2, VENDAITEM_DT_LCTO = ?, VENDAITEM_FALARCOM = 'ANA' WHERE "
         "NOTA_FISCAL = 300 AND COD_VENDAITEM = 2",
         {kEntregou, Now().addDays(-1)});
    Exec("INSERT INTO CAD_ENTREGAPARC (NOTA_FISCAL, COD_VENDAITEM, ENTREGAPARC_DTENTREGA) VALUES (300, 2, ?)", {Now()});
    TLinhaLocacao l = Linha(300, 2);
    // Linha fixes the quantity at 1; it is raised to the 2 stored on the line, and 2 is the amount
    // expected back in stock: 4 + 2 = 6 on product 30.
    l.Qtde = 2;
    l.NotaFiscal = "56";
    DesfazEntrega(db(), l, {true, 51, Now()});
    // The returnable container's stock, with its journal row; the goods' reason cleared.
    EXPECT_EQ(Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 30").toDouble(), 6.0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM LOG_PRODUTOS WHERE COD_PRODUTO = 30 AND LOG_QTDE = 2").toInt(), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_ENTREGAPARC WHERE NOTA_FISCAL = 300").toInt(), 0);
    EXPECT_EQ(Col("HORA_ENTREGOU", 300, 2) + Col("VENDAITEM_OS", 300, 2) + Col("VENDAITEM_FALARCOM", 300, 2), "---");
    EXPECT_EQ(Col("USUARIO_CANCELOU", 300, 2), "51");
    // INICIO goes back to the entry date. The comparison is exact, so Now() has to give the same
    // moment here as when the row was prepared.
    EXPECT_EQ(MomentoDe(Value("SELECT INICIO FROM VENDAITEM WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 2")),
              Now().addDays(-1));
    EXPECT_EQ(Col("COD_PRODUTO", 300, 2), "31"); // goods keep their product
    EXPECT_EQ(data::CachedRow(db(), "SELECT STATUS_NOTA, BO_ORCAMENTO FROM VENDA WHERE NOTA_FISCAL = 300"),
              (QVariantList{"ORÇAMENTO", "S"}));
}

TEST_F(RentalActionsDb, UndoDeliveryOfAReplacementFreesTheContainerAndTheReplacedAwaitsItsPickup)
{
    Exec("UPDATE VENDAITEM SET VENDAITEM_DT_RETIRADA = ?, VENDAITEM_TROCOU = 'S' WHERE NOTA_FISCAL = 300 AND "
         "COD_VENDAITEM = 1",
         {Now()});
    Product(13, 13);
    Exec("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'S' WHERE COD_PRODUTO = 13");
    Item(300, 3, 13, 58, {}, "TRC");
    Exec(
        "UPDATE VENDAITEM SET HORA_ENTREGOU = ?, VENDAITEM_NR_CACAMBA = 13, VENDAITEM_TAMANHO = '5M', "
        "VENDAITEM_REF_NOTAFISCAL = 300, VENDAITEM_REF_COD_VENDAITEM = 1 WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 3",
        {kEntregou});
    TLinhaLocacao l = Linha(300, 3);
    l.Tamanho = "5M";
    l.TemProdApto = true;
    l.RefNotaFiscal = 300;
    l.RefItem = 1;
    DesfazEntrega(db(), l, {false, 51, Now()});
    EXPECT_EQ(Col("VENDAITEM_DT_RETIRADA", 300, 1), "-");
    EXPECT_EQ(Value("SELECT PROD_APTO_OCUPADO FROM PRODUTOS WHERE COD_PRODUTO = 13").toString(), "N");
    // Unlike goods, a container line gives up its product along with the container number, so that
    // another unit can be assigned.
    EXPECT_EQ(Col("COD_PRODUTO", 300, 3) + Col("VENDAITEM_NR_CACAMBA", 300, 3) + Col("HORA_ENTREGOU", 300, 3), "---");
    // The service text ends as an empty string and not as NULL; Col would show "-" for the latter.
    EXPECT_EQ(Col("SERVICO", 300, 3), "");
    EXPECT_EQ(Value("SELECT BO_ORCAMENTO FROM VENDA WHERE NOTA_FISCAL = 300").toString(), "S");
    // The stock of product 30 stays at its opening 4: undoing a container moves no goods.
    EXPECT_EQ(Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 30").toDouble(), 4.0);
}

TEST_F(RentalActionsDb, CombinationPartnersFollowWhileTheyRun)
{
    Product(13, 13);
    Exec("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'S' WHERE COD_PRODUTO = 13");
    Item(300, 3, 13, 58);
    Drivers(300, 1);
    Drivers(300, 3);
    Exec("UPDATE VENDAITEM SET VENDAITEM_COMBINADA = 'COMB', VENDAITEM_CODCOMBINADA = 7 WHERE COD_VENDAITEM IN (1, 3)");
    TLinhaLocacao l = Linha(300, 1);
    l.Combinada = "COMB";
    l.CodCombinada = 7;

    // The partner has ended: only the item loses its driver, both their dispatch time.
    Exec("UPDATE VENDAITEM SET FIM = ? WHERE COD_VENDAITEM = 3", {Now()});
    EXPECT_TRUE(PrimeiraParceiraTemFim(db(), 300, 1, 7));
    DesfazMotorista(db(), l);
    EXPECT_EQ(Col("COD_FUNCIONARIO2", 300, 1) + Col("COD_FUNCIONARIO2", 300, 3), "-8");
    EXPECT_EQ(Col("HORA_PASSOURETIRAR", 300, 1) + Col("HORA_PASSOURETIRAR", 300, 3), "--");

    // Running: the partner follows the undo of the delivery, its container freed too.
    Exec("UPDATE VENDAITEM SET FIM = NULL WHERE COD_VENDAITEM = 3");
    // The row is not read again, so it still names the drivers it had at the start; only the size
    // and the container flag are added for the delivery undo.
    l.Tamanho = "5M";
    l.TemProdApto = true;
    DesfazEntrega(db(), l, {false, 51, Now()});
    EXPECT_EQ(Col("HORA_ENTREGOU", 300, 1) + Col("HORA_ENTREGOU", 300, 3), "--");
    EXPECT_EQ(Col("VENDAITEM_TIPO_RETIRADA", 300, 1) + Col("VENDAITEM_TIPO_RETIRADA", 300, 3), "TRCTRC");
    // One 'N' for each container: 12 through the row itself and 13 through its partner.
    EXPECT_EQ(Value("SELECT LIST(PROD_APTO_OCUPADO) FROM PRODUTOS WHERE COD_PRODUTO IN (12, 13)").toString(), "N,N");
}
