// The compositions on a reprint ticket: the açaí cup's two-column lines, sections and attributes,
// its row read back in group and slot order and a run whose cup has a long observation; the pasta
// dish's lines, and the lines of business that print it.

#include "PosFixture.h"
#include "pos/cadImprimeFichaAcai.h"
#include "pos/cadImprimeFichaMacarrao.h"
#include "pos/cadImprimeFichaU.h"

namespace ticket_compositions_test {

namespace A = ::cadImprimeFichaAcai;
namespace M = ::cadImprimeFichaMacarrao;
namespace Ficha = ::cadImprimeFichaRules;

// Attributes are dropped so that a case compares count, order and text of the lines in one go. A
// line with a newline inside stays one entry, as the observation in the last cup case does.
QStringList Texts(const Ficha::TTicket& t)
{
    QStringList out;
    for (const Ficha::TLine& l : t.Lines()) out << l.Text;
    return out;
}

TEST(TicketAcai, LinesOfTheCup)
{
    // The cup is filled by position: type, size, ingredients, ice creams, fruits, creams,
    // toppings, observation. Names are padded to 18 characters before the next column: "GRANOLA"
    // takes 11 blanks, then the blank and dash of the second name. "CREME DE AVELA COM CACAU!" has
    // 25, so it is neither cut nor padded and "-MEL" follows after one blank. A group with no
    // names gets no heading, except the ingredients, whose heading is there even for an empty cup.
    struct {
        const char* name;
        A::TCupText cup;
        QStringList lines;
    } cases[] = {
        {"no row", A::TCupText(), {"   |  ", " <INGREDIENTES>"}},
        {"three ingredients",
         {"AÇAÍ NATURAL", "TIGELA 400 ML", {"GRANOLA", "MEL", "LEITE EM PÓ"}, {}, {}, {}, {}, {}},
         {" AÇAÍ NATURAL  |  TIGELA 400 ML", " <INGREDIENTES>", " -GRANOLA            -MEL               ",
          " -LEITE EM PÓ       "}},
        {"one ice cream and toppings",
         {"SORVETE", "COPO 300 ML", {}, {"FLOCOS"}, {}, {}, {"CHOCOLATE", "MORANGO"}, {}},
         {" SORVETE  |  COPO 300 ML", " <INGREDIENTES>", " <SORVETE>", " -FLOCOS            ",
          " COBERTURA -> CHOCOLATE", " COBERTURA -> MORANGO"}},
        {"a long first name",
         {"AÇAÍ NATURAL",
          "POTE 1 LITRO",
          {"CREME DE AVELA COM CACAU!", "MEL"},
          {},
          {"UVA"},
          {"NINHO"},
          {},
          "SEM GELO\nBEM GELADO"},
         {" AÇAÍ NATURAL  |  POTE 1 LITRO", " <INGREDIENTES>", " -CREME DE AVELA COM CACAU! -MEL               ",
          " <FRUTAS>", " -UVA               ", " <CREMES>", " -NINHO             ",
          " OBSERVAÇÕES: SEM GELO\nBEM GELADO"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ficha::TTicket t;
        // Starting at 18 bold instead of the defaults shows what WriteCup sets itself: the cup
        // line must come out at 11 points, while the bold is carried over from here.
        t.Cur.Size = 18;
        t.Cur.Bold = true;
        A::WriteCup(t, c.cup);
        EXPECT_EQ(Texts(t), c.lines);
        // The cup line keeps the face and style; the headings are Courier 12, the names Courier 9,
        // all bold; the ticket goes on in Tahoma 11 regular.
        EXPECT_EQ(t.Lines()[0].Attrs, (Ficha::TAttrs{"Tahoma", 11, true, false, 0}));
        // Index 1 exists in all four cases because the ingredients heading is written even without
        // a row.
        EXPECT_EQ(t.Lines()[1].Attrs, (Ficha::TAttrs{"Courier New", 12, true, false, 0}));
        for (const Ficha::TLine& l : t.Lines()) {
            // Lines are told apart by their prefix: a dash for names, "<" for headings. A change
            // to these prefixes would make the attribute checks skip the lines silently.
            if (l.Text.startsWith(" -")) { EXPECT_EQ(l.Attrs, (Ficha::TAttrs{"Courier New", 9, true, false, 0})); }
            if (l.Text.startsWith(" COBERTURA")) {
                EXPECT_EQ(l.Attrs, (Ficha::TAttrs{"Courier New", 11, true, false, 0}));
            }
            if (l.Text.startsWith(" OBSERVA")) { EXPECT_EQ(l.Attrs, (Ficha::TAttrs{"Tahoma", 11, false, false, 0})); }
        }
        EXPECT_EQ(t.Cur, (Ficha::TAttrs{"Tahoma", 11, false, false, 0}));
    }
    // The item name is matched by its beginning, so "GRANDE" may follow, but accents and case
    // count.
    EXPECT_TRUE(A::IsCup("AÇAÍ PERSONALIZADO"));
    EXPECT_TRUE(A::IsCup("AÇAÍ PERSONALIZADO GRANDE"));
    EXPECT_FALSE(A::IsCup("ACAI PERSONALIZADO"));
    EXPECT_FALSE(A::IsCup("açaí personalizado"));
    // No names give no line at all, not one blank line.
    EXPECT_TRUE(A::TwoColumns({}).isEmpty());
}

class TicketAcaiTest : public PosTest {};

TEST_F(TicketAcaiTest, RowReadInGroupAndSlotOrder)
{
    // Chosen out of order and with gaps: free ones first, then the extras by price, packed.
    st.Exec(
        "INSERT INTO CAD_ACAI (ACAI_CODIGO, ACAI_TIPO, ACAI_TAMANHO, ACAI_EXTRA500_2, ACAI_EXTRA3_7, ACAI_EXTRA1_1, "
        "ACAI_LIVRE9, ACAI_LIVRE3, ACAI_EXTRA100_24, ACAI_SORVETE17, ACAI_COBERTURA4, ACAI_FRUTA2, ACAI_OBS) "
        "VALUES (5, 'AÇAÍ NATURAL', 'TIGELA 500 ML', 'E500', 'E400', 'E150', 'L9', 'L3', 'E100', 'FLOCOS', 'CALDA', "
        "'', ?)",
        {QString(800, 'x')});
    // The slots are columns of one row, so the order of the result comes from ReadCup and not from
    // the INSERT, which names them shuffled.
    const A::TCupText cup = A::ReadCup(*st.db->Database(), 5);
    EXPECT_EQ(cup.Tipo, "AÇAÍ NATURAL");
    // L3 precedes L9 by slot. The extras run through the families EXTRA100, EXTRA1, EXTRA3 and
    // EXTRA500, which is not the alphabetical order of the column names, and empty slots between
    // them leave no gaps in the list.
    EXPECT_EQ(cup.Ingredients, (QStringList{"L3", "L9", "E100", "E150", "E400", "E500"}));
    EXPECT_EQ(cup.Sorvetes, QStringList{"FLOCOS"});
    EXPECT_TRUE(cup.Frutas.isEmpty()); // an empty text is no fruit
    EXPECT_EQ(cup.Coberturas, QStringList{"CALDA"});
    // Of the 800 characters stored, the first 500 are kept.
    EXPECT_EQ(cup.Obs, QString(500, 'x'));
    // There is no cup 6: the result is an empty cup and no exception, the input of the "no row"
    // case above.
    const A::TCupText none = A::ReadCup(*st.db->Database(), 6);
    EXPECT_TRUE(none.Tipo.isEmpty() && none.Ingredients.isEmpty() && none.Obs.isEmpty());
}

// A reprint run of a cup whose observation passes 500 characters prints and closes normally.
TEST_F(TicketAcaiTest, ReprintRunWithALongObservation)
{
    st.Exec("INSERT INTO CAD_ACAI (ACAI_CODIGO, ACAI_TIPO, ACAI_TAMANHO, ACAI_LIVRE1, ACAI_OBS) VALUES (9, 'SORVETE', "
            "'COPO 500 ML', 'GRANOLA', ?)",
            {QString(800, 'y')});
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, TOTAL_LIQUIDO, DT_VENDA, ENTRADA_SAIDA) VALUES (81, 81, "
            "1, 10, CURRENT_TIMESTAMP, 'SAÍDA')");
    st.Exec(
        "INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, SERVICO, QTDE, VL_UNIT, VL_VENDIDO, ACAI_CODIGO) VALUES "
        "(1, 81, 'AÇAÍ PERSONALIZADO', 1, 15, 15, 9)");
    Ficha::TRunContext ctx;
    ctx.Now = rtl::EncodeDate(2026, 12, 18);
    ctx.Screen.Entregar = "N";
    Ficha::TItemRow row;
    row.Item = 1;
    row.Sale = 81;
    row.Servico = "AÇAÍ PERSONALIZADO";
    row.Qtde = 1;
    row.VlUnit = 15;
    row.VlVendido = 15;
    row.Printer[0] = "COZINHA";
    row.Printer[1] = row.Printer[2] = "NENHUMA";
    // This code leads from the sale item to the CAD_ACAI row inserted above; the item name alone
    // does not identify the cup.
    row.AcaiCodigo = 9;
    ctx.Rows = {row};
    ctx.ImprimeTodos = true;
    TcadImprimeFichaF form(nullptr, st.db->Database());
    form.Reimpressao = true;
    form.Context = ctx;
    QStringList texts;
    // Replaces the real printing. An empty string reports success, so the run goes on as if the
    // job had been spooled.
    form.PrintJob = [&](const Ficha::TJob& job) {
        texts << job.Ticket.Text();
        return QString();
    };
    // Registered before ShowModal, which does not return until the window closes. Timer1 does the
    // printing and Timer4 ends the run, so they are fired in this order.
    vcltest::ExpectModal<TcadImprimeFichaF>([&](TcadImprimeFichaF& f) {
        vcltest::FireTimer(f.Timer1);
        vcltest::FireTimer(f.Timer4);
    });
    form.ShowModal();
    EXPECT_TRUE(form.Error().isEmpty()) << form.Error().toStdString();
    ASSERT_EQ(texts.size(), 1);
    const QStringList lines = texts.first().split('\n');
    const int cup = int(lines.indexOf(" SORVETE  |  COPO 500 ML"));
    // indexOf gives -1 when the cup line is absent, and mid would then compare the top of the
    // ticket instead.
    ASSERT_GE(cup, 0) << texts.first().toStdString();
    EXPECT_EQ(lines.mid(cup + 1, 3),
              (QStringList{" <INGREDIENTES>", " -GRANOLA           ", " OBSERVAÇÕES: " + QString(500, 'y')}));
}

TEST_F(TicketAcaiTest, PastaDishLines)
{
    // Ingredient 12 is named before 9 in the INSERT, yet BROCOLIS (9) must be printed before BACON
    // (12): the slots are read in number order.
    st.Exec("INSERT INTO CAD_MACARRAO (MACARRAO_CODIGO, NOTA_FISCAL, COD_VENDAITEM, MACARRAO_MASSA2, "
            "MACARRAO_INGREDIENTE12, MACARRAO_INGREDIENTE9, "
            "MACARRAO_TAMANHO, MACARRAO_QTDE) VALUES (1, 81, 2, 'PENE', 'BACON', 'BROCOLIS', '500GR', 1)");
    st.Exec("INSERT INTO CAD_MACARRAO (MACARRAO_CODIGO, NOTA_FISCAL, COD_VENDAITEM, MACARRAO_MASSA5, MACARRAO_MOLHO1, "
            "MACARRAO_TAMANHO, MACARRAO_OBS) "
            "VALUES (2, 81, 3, 'TALHARIM', 'BRANCO', '', 'SEM SAL')");
    const QString cur = "   ¤ ";
    // The market and the unaccented "MACARRAO" both point at item 2, which has a dish, so their
    // empty tickets come from the line of business and from the name. Item 4 has no dish and gets
    // the line saying the customer will compose it. An empty size keeps its heading with nothing
    // below.
    const struct {
        const char* name;
        QString servico, business;
        int item;
        QStringList lines;
    } cases[] = {
        {"pasta 2, no sauce, ingredients 9 and 12",
         "MACARRÃO",
         "LANCHONETE",
         2,
         {"MASSA:", cur + "PENE", "MOLHO(S):", "INGREDIENTE(S):", cur + "BROCOLIS", cur + "BACON",
          "TAMANHO:", cur + "500GR"}},
        {"slot 5 alone, a note",
         "MACARRÃO ALHO E ÓLEO",
         "COMÉRCIO",
         3,
         {"MASSA:", cur + "TALHARIM", "MOLHO(S):", cur + "BRANCO",
          "INGREDIENTE(S):", "TAMANHO:", "OBSERVAÇÃO !!!! ATENÇÃO !!!!", cur + "SEM SAL"}},
        {"no row", "MACARRÃO", "LANCHONETE", 4, {" O CLIENTE VAI MONTAR"}},
        {"a market", "MACARRÃO", "MERCADO", 2, {}},
        {"another item", "MACARRAO", "LANCHONETE", 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ficha::TRunContext ctx;
        Ficha::TTicket t;
        Ficha::TBlocks b{ctx, t, Ficha::BreakLines, {}, {}, {}};
        Ficha::TItemRow row;
        // The dish is looked up by sale and item together; the row carries no dish code, unlike
        // the cup.
        row.Sale = 81;
        row.Item = c.item;
        row.Servico = c.servico;
        M::ImprimeMacarrao(*st.db->Database(), c.business, b, row);
        EXPECT_EQ(Texts(t), c.lines);
        for (const Ficha::TLine& l : t.Lines()) {
            // Whatever is neither slot nor heading, here the line of the "no row" case, must be in
            // the regular 11 points.
            const bool slot = l.Text.startsWith(cur), heading = l.Text.endsWith(':') || l.Text.endsWith('!');
            const Ficha::TAttrs want = slot      ? Ficha::TAttrs{"Tahoma", 12, true, false, 0}
                                       : heading ? Ficha::TAttrs{"Tahoma", 12, true, true, 0}
                                                 : Ficha::TAttrs{"Tahoma", 11, false, false, 0};
            EXPECT_EQ(l.Attrs, want) << l.Text.toStdString();
        }
        // Bold and underline must be off again, or whatever is written next on the ticket would
        // inherit them.
        EXPECT_FALSE(t.Cur.Bold || t.Cur.Underline);
    }
}

} // namespace ticket_compositions_test
