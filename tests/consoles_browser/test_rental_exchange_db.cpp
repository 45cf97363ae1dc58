// The writes of the rental menu's exchange, withdrawal, monthly plan and combination actions on
// the test database: the item and sale rows after each undo, the codes two stations draw, the
// plan price to the cent on the item alone, and the exchange's items the search lists.
#include "BrowserFixture.h"
#include "consoles/browser/PesqVendaTroca.h"

using namespace PesqVendaLocacao;
namespace S = SaleDocumentSave;

namespace {

// Sale 300 starts closed, with two lines on container 12, so that a reopening shows in its header
// and a write that strays to the second line can be noticed. Container 13 is kept for replacements
// in other sales.
class RentalExchangeDb : public BrowserDataTest {
protected:
    void SetUp() override
    {
        BrowserDataTest::SetUp();
        Product(12, 12);
        Product(13, 13);
        // All products start as occupied; an 'N' found later was written by the action under test.
        Exec("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'S'");
        Doc(300, "VENDA", 2, 50, "NR_ORCAMENTO", 4410, "N");
        Item(300, 1, 12, 55);
        Item(300, 2, 12, 56);
    }
    QString Col(const char* col, int doc = 300, int line = 1)
    {
        const QVariant v = Value(QStringLiteral("SELECT %1 FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?")
                                     .arg(QLatin1String(col)),
                                 {doc, line});
        return v.isNull() ? QStringLiteral("-") : v.toString();
    }
    QString Sale(const char* col, int doc = 300)
    {
        const QVariant v =
            Value(QStringLiteral("SELECT %1 FROM VENDA WHERE NOTA_FISCAL = ?").arg(QLatin1String(col)), {doc});
        return v.isNull() ? QStringLiteral("-") : v.toString();
    }
    // The item ordered and picked up for an exchange by driver 8 under `code`.
    void Exchanged(int doc, int line, int code)
    {
        // Fills the columns an undo has to clear again. Code, pickup driver and times are all set,
        // so a column left out of the undo would show up as a value where "-" is expected.
        Exec("UPDATE VENDAITEM SET VENDAITEM_CODCOMBINADA = ?, TROCA = 'S', VENDAITEM_TROCOU = 'S', "
             "VENDAITEM_TIPO_RETIRADA = 'TRC', COD_FUNCIONARIO2 = 8, FIM = ?, HORA_PASSOURETIRAR = ?, "
             "DIARIASCOBRADAS = 3, VENDAITEM_RETIROU1 = 'S' WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?",
             {code, Now(), Now(), doc, line});
    }
    // Carries the keys and the combination mark but no combination code, product or driver, even
    // where the stored row has them.
    TLinhaLocacao Linha(int doc, int line, const QString& comb = {})
    {
        TLinhaLocacao l;
        l.Referencia = doc;
        l.Item = line;
        l.Combinada = comb;
        return l;
    }
    // Handed to the undo as its moment and then compared exactly with the cancelling and exclusion
    // times.
    const QDateTime kAgora{QDate(2026, 12, 11), QTime(9, 15)};
};

} // namespace

// The code is stored on the item at once, and asking again for the same item returns the same one.
// The second half checks that two open stations do not draw the same code.
TEST_F(RentalExchangeDb, OrderingAnExchangeDrawsCodesNoOtherStationGets)
{
    // No stored code yet: the first exchange gets 1.
    EXPECT_EQ(S::OrderExchange(db(), {300, 1}), 1);
    EXPECT_EQ(Col("VENDAITEM_CODCOMBINADA") + Col("TROCA"), "1S");
    // An item that has a code keeps it.
    EXPECT_EQ(S::OrderExchange(db(), {300, 1}), 1);

    // Two stations at once: the first one's transaction still open, the second draws another.
    TDatabase outra;
    outra.Params = t_->Params();
    outra.Open();
    Doc(301, "ORÇAMENTO", 2, 50, {}, {}, "S");
    Item(301, 1, 13, 57);
    int a = 0, b = 0;
    {
        // While this transaction is open the second connection cannot see code a. A code worked
        // out from the stored rows alone would therefore be the same for both stations.
        TTransactionGuard aberta(&db(), QStringLiteral("estação 1"));
        a = S::OrderExchange(db(), {300, 2});
        b = S::OrderExchange(outra, {301, 1});
        aberta.Commit();
    }
    EXPECT_NE(a, b);
    EXPECT_NE(a, 1);
    EXPECT_NE(b, 1);
    // COUNT(DISTINCT) ignores NULL, so 3 means the first code, a and b, with none repeated.
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT VENDAITEM_CODCOMBINADA) FROM VENDAITEM").toInt(), 3);
}

// The undo reaches three places: the exchanged line, the header of its rental, and the sale that
// holds the replacement, which is marked as excluded while its container is freed.
TEST_F(RentalExchangeDb, UndoingAnExchangeFreesTheReplacementAndReopensTheRental)
{
    Exchanged(300, 1, 7);
    // The replacement in a sale of its own, on container 13.
    Doc(301, "ORÇAMENTO", 2, 50, {}, {}, "S");
    Item(301, 1, 13, 57, {}, "TRC");
    // The replacement names the exchanged line twice, by sale and line and by code 7.
    Exec("UPDATE VENDAITEM SET VENDAITEM_REF_NOTAFISCAL = 300, VENDAITEM_REF_COD_VENDAITEM = 1, "
         "VENDAITEM_REF_COMBINADA = 7 WHERE NOTA_FISCAL = 301");
    // Another sale already excluded that names the code too is not marked again.
    Doc(299, "ORÇAMENTO", 2, 50, "EXCLUIDO", "S", "S");
    Item(299, 1, 13, 58, {}, "TRC");
    Exec("UPDATE VENDAITEM SET VENDAITEM_REF_COMBINADA = 7 WHERE NOTA_FISCAL = 299");

    DesfazTroca(db(), Linha(300, 1), {false, 51, kAgora});

    // Eight columns in one string: the type is back to "ENT", and the seven after it are NULL.
    EXPECT_EQ(Col("VENDAITEM_TIPO_RETIRADA") + Col("COD_FUNCIONARIO2") + Col("TROCA") + Col("VENDAITEM_TROCOU") +
                  Col("FIM") + Col("DIARIASCOBRADAS") + Col("HORA_PASSOURETIRAR") + Col("VENDAITEM_RETIROU1"),
              "ENT-------");
    EXPECT_EQ(Col("USUARIO_CANCELOU"), "51");
    // The moment is compared inside the database, so the test does not depend on how a timestamp
    // is turned into text.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 1 AND "
                    "USUARIO_CANCELOU_HORA = ?",
                    {kAgora})
                  .toInt(),
              1);
    EXPECT_EQ(Sale("BO_ORCAMENTO") + Sale("STATUS_NOTA"), "SORÇAMENTO");
    EXPECT_EQ(Value("SELECT PROD_APTO_OCUPADO FROM PRODUTOS WHERE COD_PRODUTO = 13").toString(), "N");
    // The excluding mark 'S' is followed by user 51 twice, as the one who cancelled and as the one
    // who authorised.
    EXPECT_EQ(Sale("EXCLUIDO", 301) + Sale("USUARIO_CANCELOU", 301) + Sale("USUARIO_AUTORIZOU", 301), "S5151");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = 301 AND NOTA_DTEXCLUSAO = ?", {kAgora}).toInt(), 1);
    // Sale 299 also names code 7; had the undo gone by the code alone, 51 would stand here.
    EXPECT_EQ(Sale("USUARIO_CANCELOU", 299), "-");
    // The rental itself is never excluded, and its other item keeps its own state.
    EXPECT_EQ(Sale("EXCLUIDO"), "-");
    EXPECT_EQ(Col("TROCA", 300, 2), "-");
    EXPECT_EQ(Col("VL_VENDIDO", 300, 2), "10");
}

// A line that was rented as an empty container before the exchange goes back to the company's
// price for empty ones. The new prices are then carried into the header's totals.
TEST_F(RentalExchangeDb, UndoingAnEmptyContainerRentalRestoresItsDaysAndPrice)
{
    Exec("UPDATE EMPRESA SET CACAMBA_VAZIA = 25.5");
    Exchanged(300, 1, 7);
    Exec("UPDATE VENDAITEM SET VENDAITEM_ANTESVAZIA = 'S' WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 1");
    // Both lines start at 10, so the 25.5 expected on each was written by the undo.
    Exec("UPDATE VENDAITEM SET VL_BRUTO = 10 WHERE NOTA_FISCAL = 300");
    // Empty header amounts count as 0; what was received in part comes off what remains.
    Exec("UPDATE VENDA SET NOTA_VL_FRETE = 4, NOTA_TOT_REC_PARCIAL = 6, TOTAL_BRUTO = 20 WHERE NOTA_FISCAL = 300");

    DesfazTroca(db(), Linha(300, 1), {false, 51, kAgora});

    for (int line : {1, 2})
        EXPECT_EQ(Col("VENDAITEM_DIASLOCACAO", 300, line) + Col("VENDAITEM_VAZIA", 300, line) + "/" +
                      Col("VENDAITEM_VLANTERIOR", 300, line) + "/" + Col("VL_UNIT", 300, line) + "/" +
                      Col("VL_BRUTO", 300, line) + "/" + Col("VL_VENDIDO", 300, line),
                  "7S/25.5/25.5/25.5/25.5")
            << line;
    EXPECT_DOUBLE_EQ(Value("SELECT TOTAL_BRUTO FROM VENDA WHERE NOTA_FISCAL = 300").toDouble(),
                     Value("SELECT SUM(VL_BRUTO) FROM VENDAITEM WHERE NOTA_FISCAL = 300").toDouble());
    // Two lines at 25.5 make 51, and the freight of 4 brings the net total to 55.
    EXPECT_DOUBLE_EQ(Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 300").toDouble(), 51 + 4);
    // The 6 already received is taken from the net total: 55 - 6 = 49 remains.
    EXPECT_DOUBLE_EQ(Value("SELECT NOTA_TOT_RESTANTE FROM VENDA WHERE NOTA_FISCAL = 300").toDouble(), 55 - 6);
}

// The row handed over no longer has its code, so the code has to come from the other line of the
// pair. Both lines must end with code 4 and be open again.
TEST_F(RentalExchangeDb, UndoingACombinedPairTakesBackItsCodeAndItsEndedPartner)
{
    // A pair of the sale under code 4; the row lost its code, its partner ended too.
    Exec("UPDATE VENDAITEM SET VENDAITEM_COMBINADA = 'COMB', VENDAITEM_VLANTERIOR = 30 WHERE NOTA_FISCAL = 300");
    Exchanged(300, 2, 4);
    Exchanged(300, 1, 0);
    // The helper takes a plain int and cannot store NULL, so the code is removed afterwards.
    Exec("UPDATE VENDAITEM SET VENDAITEM_CODCOMBINADA = NULL WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 1");

    DesfazTroca(db(), Linha(300, 1, "COMB"), {false, 51, kAgora});

    // Each line reads as code 4, type "ENT", no FIM and no pickup report, then the earlier value
    // of 30 as its price.
    for (int line : {1, 2})
        EXPECT_EQ(Col("VENDAITEM_CODCOMBINADA", 300, line) + Col("VENDAITEM_TIPO_RETIRADA", 300, line) +
                      Col("FIM", 300, line) + Col("VENDAITEM_RETIROU1", 300, line) + "/" + Col("VL_VENDIDO", 300, line),
                  "4ENT--/30")
            << line;
    // The header is added up again from the restored lines: 30 + 30.
    EXPECT_DOUBLE_EQ(Value("SELECT TOTAL_BRUTO FROM VENDA WHERE NOTA_FISCAL = 300").toDouble(), 60);
}

TEST_F(RentalExchangeDb, UndoingACombinedPairGivesBackTheAgreedValueAndAnItemWithoutOneKeepsItsPrice)
{
    Exec("UPDATE VENDAITEM SET VENDAITEM_COMBINADA = 'COMB', VL_BRUTO = 10 WHERE NOTA_FISCAL = 300");
    Exec("UPDATE VENDAITEM SET VENDAITEM_VLANTERIOR = 30 WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 1");
    Exchanged(300, 1, 4);

    DesfazTroca(db(), Linha(300, 1, "COMB"), {false, 51, kAgora});

    const char* prices[] = {"30/30/30", "10/10/10"};
    for (int line : {1, 2})
        EXPECT_EQ(Col("VL_UNIT", 300, line) + "/" + Col("VL_BRUTO", 300, line) + "/" + Col("VL_VENDIDO", 300, line),
                  prices[line - 1])
            << line;
    // The total mixes the restored and the kept price: 30 + 10 = 40.
    EXPECT_DOUBLE_EQ(Value("SELECT TOTAL_BRUTO FROM VENDA WHERE NOTA_FISCAL = 300").toDouble(), 40);
}

// The moment in FIM links the two lines: a partner with the same FIM was confirmed together with
// the row and is undone with it, while one that ended an hour later keeps its pickup date.
TEST_F(RentalExchangeDb, UndoingAConfirmationClearsOnlyThePartnerThatEndedWithTheRow)
{
    const QDateTime outro = Now().addSecs(3600);
    const struct {
        const char* Caso;
        QDateTime FimParceira;
        // "confirmed" is a word of the test, not a stored value; any date found in the partner's
        // column is reduced to it before the comparison.
        const char* RetiradaParceira;
    } casos[] = {{"same moment", Now(), "-"}, {"another moment", outro, "confirmed"}};
    for (const auto& c : casos) {
        // Both lines are written again in each pass, because the first case has cleared the dates
        // that the second one needs.
        Exec("UPDATE VENDAITEM SET VENDAITEM_COMBINADA = 'COMB', VENDAITEM_CODCOMBINADA = 4, VENDAITEM_DT_RETIRADA = "
             "?, FIM = ? WHERE NOTA_FISCAL = 300",
             {Now(), Now()});
        Exec("UPDATE VENDAITEM SET FIM = ? WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = 2", {c.FimParceira});
        // The previous pass left the sale open; it is closed again so that each case proves its
        // own reopening.
        Exec("UPDATE VENDA SET BO_ORCAMENTO = 'N', STATUS_NOTA = 'VENDA' WHERE NOTA_FISCAL = 300");

        S::UndoExchangeConfirmation(db(), {300, 1}, true);

        EXPECT_EQ(Col("VENDAITEM_DT_RETIRADA"), "-") << c.Caso;
        EXPECT_EQ(Col("VENDAITEM_DT_RETIRADA", 300, 2) == "-" ? "-" : "confirmed", std::string(c.RetiradaParceira))
            << c.Caso;
        EXPECT_EQ(Sale("BO_ORCAMENTO") + Sale("STATUS_NOTA"), "SORÇAMENTO") << c.Caso;
    }
}

// Only the mark of a completed exchange is taken away: TROCA keeps its 'S', so the order for the
// exchange still stands.
TEST_F(RentalExchangeDb, BackToTheRentalPeriodClearsTheExchangedMark)
{
    Exchanged(300, 1, 7);
    S::BackToRentalPeriod(db(), {300, 1});
    EXPECT_EQ(Col("VENDAITEM_TROCOU") + Col("TROCA"), "-S");
}

TEST_F(RentalExchangeDb, ThePlanPriceGoesOnTheItemAloneToTheCent)
{
    Exec("UPDATE CLIENTES SET CLI_VLCOMBINADO = 500, CLI_MAXTROCA = 3 WHERE COD_CLIENTE = 2");
    const TPlano plano = PlanoDoCliente(db(), 2);
    ASSERT_TRUE(plano.Configurado());
    // 500 / 3 = 166.666..., rounded to the cent as 166.67. Currency is compared, so the test asks
    // for the exact cents.
    EXPECT_EQ(PrecoMensal(plano), rtl::Currency(166.67));
    S::PutOnPlan(db(), {300, 1}, PrecoMensal(plano));
    EXPECT_EQ(Col("MENSALISTA") + "/" + Col("VENDAITEM_VLANTERIOR") + "/" + Col("VL_UNIT") + "/" + Col("VL_BRUTO") +
                  "/" + Col("VL_VENDIDO"),
              "S/166.67/166.67/166.67/166.67");
    // "-1010" is an empty plan mark followed by the two prices, still 10 each.
    EXPECT_EQ(Col("MENSALISTA", 300, 2) + Col("VL_UNIT", 300, 2) + Col("VL_VENDIDO", 300, 2), "-1010");

    // A plan without its number of exchanges, or without its amount, is not configured.
    Exec("UPDATE CLIENTES SET CLI_MAXTROCA = NULL WHERE COD_CLIENTE = 2");
    EXPECT_FALSE(PlanoDoCliente(db(), 2).Configurado());
    // The number of exchanges is present again, so the refusal below is due to the amount of 0
    // alone.
    Exec("UPDATE CLIENTES SET CLI_MAXTROCA = 3, CLI_VLCOMBINADO = 0 WHERE COD_CLIENTE = 2");
    EXPECT_FALSE(PlanoDoCliente(db(), 2).Configurado());

    // Off the plan: a value above 0 becomes the item's prices; 0 leaves them.
    S::TakeOffPlan(db(), {300, 1}, *ValorDigitado("1.234,50"));
    // The typed "1.234,50" arrives as 1234.5 in the three price columns, and the plan mark is
    // cleared.
    EXPECT_EQ(Col("MENSALISTA") + "/" + Col("VL_UNIT") + "/" + Col("VL_BRUTO") + "/" + Col("VL_VENDIDO"),
              "-/1234.5/1234.5/1234.5");
    // The plan is entered and left with 0 both times, and the item still has its 1234.5: a zero
    // does not overwrite a price.
    S::PutOnPlan(db(), {300, 1}, rtl::Currency(0));
    S::TakeOffPlan(db(), {300, 1}, *ValorDigitado("0"));
    EXPECT_EQ(Col("MENSALISTA") + "/" + Col("VL_UNIT") + "/" + Col("VL_VENDIDO"), "-/1234.5/1234.5");
    EXPECT_EQ(Col("VL_UNIT", 300, 2), "10");
}

// Typed text gives a value only if it can be read as a number. "0" is a valid answer and differs
// from unreadable or empty text, which gives no value at all.
TEST(RentalExchangeRules, TheTypedValueIsReadWithoutItsThousandsDots)
{
    const struct {
        const char* Texto;
        std::optional<rtl::Currency> Valor;
    } casos[] = {{"1.234,50", rtl::Currency(1234.5)},
                 {"R$ 80,00", rtl::Currency(80)},
                 {"0", rtl::Currency(0)},
                 {"abc", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& c : casos) EXPECT_EQ(ValorDigitado(QString::fromUtf8(c.Texto)), c.Valor) << c.Texto;
    // The proposed text uses the decimal comma, in the form that the reading accepts.
    EXPECT_EQ(ValorProposto(rtl::Currency(166.67)), "166,67");
    // 100 / 3 is cut to the cent as 33.33.
    EXPECT_EQ(PrecoMensal({rtl::Currency(100), 3}), rtl::Currency(33.33));
    // The direction of the action is taken from the menu entry's caption, accelerator sign
    // included, so a change in the caption's wording can change what the entry does.
    EXPECT_TRUE(ColocaNaMensalidade("Colocar &na Mensalidade"));
    EXPECT_FALSE(ColocaNaMensalidade("&Tirar da Mensalidade"));
}

// The code goes on the chosen items and on the instalments of their sales. Instalments belong to a
// sale and not to an item, so two items of sale 300 still mean two instalments, plus one of 301.
TEST_F(RentalExchangeDb, CombiningItemsOfTwoSalesGivesThemAndTheirInstalmentsOneCode)
{
    Doc(301, "ORÇAMENTO", 2, 50, {}, {}, "S");
    Item(301, 1, 13, 57);
    for (int rec : {1, 2, 3})
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, USUARIO_CODIGO) "
             "VALUES (?, ?, 2, 10, 'N', 50)",
             {rec, rec == 3 ? 301 : 300});
    // An instalment of sale 302, which is not in the combination, guards against an update that
    // reaches too far.
    Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, USUARIO_CODIGO) "
         "VALUES (4, 302, 2, 10, 'N', 50)");

    const int code = S::CombineRentals(db(), {{300, 1}, {300, 2}, {301, 1}});
    EXPECT_GT(code, 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM WHERE VENDAITEM_CODCOMBINADA = ? AND VENDAITEM_COMBINADA = 'COMB'",
                    {code})
                  .toInt(),
              3);
    // Instalments 1 and 2 of sale 300 and 3 of sale 301 make the three.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM RECEBER WHERE VENDAITEM_CODCOMBINADA = ?", {code}).toInt(), 3);
    EXPECT_TRUE(Value("SELECT VENDAITEM_CODCOMBINADA FROM RECEBER WHERE REC_CODIGO = 4").isNull());
    // The next combination gets a code of its own.
    EXPECT_NE(S::CombineRentals(db(), {{301, 1}}), code);
}

// The search must find the same pair from either end: from the replacement through the code it
// refers to, and from the replaced item through its own code.
TEST_F(RentalExchangeDb, ShowingAnExchangeListsTheReplacementWithTheItemsItReplaced)
{
    // The replacement (user 51) of code 7; the replaced items in the user's sale, another user's
    // and an excluded one; an unrelated item of the user.
    Doc(201, "ORÇAMENTO", 2, 51, {}, {}, "S");
    Item(201, 1, 13, 60, {}, "TRC");
    Exec("UPDATE VENDAITEM SET VENDAITEM_REF_COMBINADA = 7 WHERE NOTA_FISCAL = 201");
    Doc(204, "ORÇAMENTO", 2, 51, {}, {}, "S");
    Item(204, 1, 12, 61);
    Item(204, 2, 12, 62);
    Doc(202, "ORÇAMENTO", 2, 50, {}, {}, "S");
    Item(202, 1, 12, 63);
    Doc(203, "ORÇAMENTO", 2, 51, "EXCLUIDO", "S", "S");
    Item(203, 1, 12, 64);
    Exec("UPDATE VENDAITEM SET VENDAITEM_CODCOMBINADA = 7 WHERE NOTA_FISCAL IN (202, 203) OR (NOTA_FISCAL = 204 AND "
         "COD_VENDAITEM = 1)");

    auto o = Options("CAÇAMBAS");
    o.Usuario = 51;
    // With this off the user sees his own sales only, and the extra condition must not widen that.
    o.VeTodasVendas = false;
    TLinhaLocacao l = Linha(201, 1);
    l.RefCombinada = 7;
    o.CondicaoExtra = CondicaoTroca(l);
    // 202/1 has code 7 but belongs to user 50, 203/1 is in an excluded sale and 204/2 has no code,
    // which leaves the replacement 201/1 and the replaced 204/1.
    EXPECT_EQ(Rows(o, true), (std::set<QString>{"201/1", "204/1"}));
    // From a replaced item: it and its replacements.
    TLinhaLocacao r = Linha(204, 1);
    // This time the item's own code is set and RefCombinada is left alone, so the condition is
    // built from the other side of the exchange.
    r.CodCombinada = 7;
    o.CondicaoExtra = CondicaoTroca(r);
    EXPECT_EQ(Rows(o, true), (std::set<QString>{"201/1", "204/1"}));
}
