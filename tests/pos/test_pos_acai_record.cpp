// The stored açaí cup: the CAD_ACAI row the "OK" command writes on the test database, the line's
// quantity, prices and keys, the edit of a stored cup, and the refusals that write nothing.

#include "PosFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/ComCtrls.h"
#include "pos/cadAcaiRecord.h"
#include "pos/cadAcaiU.h"

#include <QMap>

#include <stdexcept>

namespace acai_record_test {

namespace R = ::cadAcaiRules;
namespace C = ::cadAcaiRecord;

// A sale line held in memory.
class TLine : public TAcaiItems {
public:
    // Values are kept by column name, so a test can read what Save put on the line. A column that
    // was not set reads as a null QVariant, which becomes 0 through toInt().
    QMap<QString, QVariant> Fields;
    // Tells an edit, where Save itself posts the line, from a new cup, where the count must stay
    // at 0.
    int Posts = 0;
    // Any item number is found, so what these tests see never depends on looking the line up.
    bool Find(int) override { return true; }
    void Edit() override {}
    QVariant Field(const QString& name) const override { return Fields.value(name); }
    void SetField(const QString& name, const QVariant& value) override { Fields[name] = value; }
    void Post() override { ++Posts; }
    void Cancel() override {}
};

// Gives the index in the size table of the button with this name, comparing the text and not the
// pointers. The -1 for an unknown name is the same value as "no size chosen", so a misspelt name
// quietly turns into a cup without size.
int SizeNamed(const char* button)
{
    for (int s = 0; s < R::kSizes; ++s)
        if (QLatin1String(R::Size(s).Button) == QLatin1String(button)) return s;
    return -1;
}

// A cup whose every slot n is named "<category> n".
C::TCup Cup(int type, const char* size, double quantity = 1, double total = 12)
{
    C::TCup c;
    c.Selection.Type = type;
    c.Selection.Size = size ? SizeNamed(size) : -1;
    // Every category gets its full list of captions, chosen or not. The captions count from 1 and
    // the slots from 0: slot 3 of Frutas carries "FRUTAS 4" and ends up in ACAI_FRUTA4.
    for (int k = 0; k < R::kCategories; ++k)
        for (int n = 1; n <= R::kSlots; ++n) c.Captions[size_t(k)] << QString("%1 %2").arg(R::Category(k).Tipo).arg(n);
    c.Quantity = quantity;
    // The total is taken as given. No price rule runs here, so a test can pair any total with any
    // quantity.
    c.Total = rtl::Currency(total);
    return c;
}

class AcaiRecordTest : public PosTest {
protected:
    // Saves against the fixture's own line. Both codes at 0 mean a new cup; an edit passes the two
    // codes that the first save returned.
    C::TSaveResult Save(const C::TCup& cup, int codigoAcai = 0, int item = 0)
    {
        C::TTarget t;
        t.CodigoAcai = codigoAcai;
        t.CodigoItem = item;
        t.NotaFiscal = 77;
        t.Item = &line;
        t.ItemCurrent = true;
        return C::Save(*st.db->Database(), cup, t);
    }
    QVariant Column(int key, const QString& column)
    {
        // A column name cannot be a bound parameter, so it is joined into the text, while the key
        // is bound.
        return st.Value("SELECT " + column + " FROM CAD_ACAI WHERE ACAI_CODIGO = ?", {key});
    }
    int Rows() { return st.Value("SELECT COUNT(*) FROM CAD_ACAI").toInt(); }
    TLine line;
};

TEST_F(AcaiRecordTest, RowsAsStored)
{
    struct Case {
        const char* name;
        C::TCup cup;
        QMap<QString, QVariant> expected;
    };
    // The unit price is derived on saving: 30 for 3 cups is stored as 10 each.
    C::TCup threeCups = Cup(R::Natural, "tc400", 3, 30);
    // A quantity of 0 is stored as 1, so the unit price becomes the whole 14 and nothing is
    // divided by zero.
    C::TCup noQuantity = Cup(R::Sorvete, "pt1", 0, 14);
    C::TCup boat = Cup(R::Barca, "tc700");
    // The same button is stored as 383 ML for the fruit salad and as 350 ML for Natural, so both
    // types are tried with it.
    C::TCup salad = Cup(R::Salada, "tc350");
    C::TCup natural350 = Cup(R::Natural, "tc350");
    // An observation of nothing but white space is stored as NULL and not as an empty text.
    natural350.Observation = " \t\n ";
    C::TCup chosen = Cup(R::Natural, "cp300");
    // Captions are stored in capitals, accents included. The long dash in the caption of slot 2
    // below comes back as a question mark, while the Ó survives.
    chosen.Captions[R::Livres][0] = "Leite em pó";
    chosen.Selection.Slots[R::Livres][0] = true;
    chosen.Captions[R::Livres][2] = "Granola – mel";
    chosen.Selection.Slots[R::Livres][2] = true;
    // The numbers in the extras' columns are not all prices: Adic350 goes to ACAI_EXTRA350_5, but
    // Adic400 goes to ACAI_EXTRA3_5. Choosing the same slot in both shows that neither lands in
    // the other's column.
    chosen.Selection.Slots[R::Adic350][4] = true;
    chosen.Selection.Slots[R::Adic400][4] = true;
    // Index 23 is the last of the 24 slots, so this guards the upper end of the column range.
    chosen.Selection.Slots[R::Cremes][23] = true;
    chosen.Observation = "  sem gelo\r\n";
    const Case cases[] = {
        {"three cups",
         threeCups,
         {{"ACAI_TIPO", "AÇAÍ NATURAL"},
          {"ACAI_TAMANHO", "TIGELA 400 ML"},
          {"ACAI_QTDE", 3.0},
          {"ACAI_UNIT", 10.0},
          {"ACAI_TOTAL", 30.0},
          {"NOTA_FISCAL", 77}}},
        {"quantity 0",
         noQuantity,
         {{"ACAI_TIPO", "SORVETE"},
          {"ACAI_TAMANHO", "POTE 1 LITRO"},
          {"ACAI_QTDE", 1.0},
          {"ACAI_UNIT", 14.0},
          {"ACAI_TOTAL", 14.0}}},
        {"boat", boat, {{"ACAI_TIPO", "AÇAÍ NA BARCA"}, {"ACAI_TAMANHO", "BARCA"}}},
        {"salad", salad, {{"ACAI_TIPO", "SALADA DE FRUTAS"}, {"ACAI_TAMANHO", "TIGELA 383 ML"}}},
        {"natural 350", natural350, {{"ACAI_TAMANHO", "TIGELA 350 ML"}, {"ACAI_OBS", QVariant()}}},
        {"slots",
         chosen,
         {{"ACAI_LIVRE1", "LEITE EM PÓ"},
          {"ACAI_LIVRE3", "GRANOLA ? MEL"},
          {"ACAI_EXTRA350_5", "ADIC.3,50 5"},
          {"ACAI_EXTRA3_5", "ADIC.4,00 5"},
          {"ACAI_CREME24", "CREMES 24"},
          {"ACAI_LIVRE2", QVariant()},
          {"ACAI_EXTRA1_5", QVariant()},
          {"ACAI_OBS", "sem gelo"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh line for each case, or the keys left by the case before could satisfy the checks
        // below.
        line = TLine();
        const C::TSaveResult r = Save(c.cup);
        ASSERT_EQ(r.Outcome, C::TOutcome::Saved);
        EXPECT_GT(r.AcaiCodigo, 0);
        EXPECT_EQ(line.Field("ACAI_CODIGO").toInt(), r.AcaiCodigo);
        EXPECT_EQ(line.Field("COD_VENDAITEM").toInt(), r.CodVendaItem);
        EXPECT_EQ(Column(r.AcaiCodigo, "COD_VENDAITEM").toInt(), r.CodVendaItem);
        EXPECT_EQ(line.Posts, 0); // a new line is posted by the point of sale
        // Only the columns a case lists are compared, and as text, so a stored 10.00 and an
        // expected 10.0 need not share a type.
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it) {
            const QVariant v = Column(r.AcaiCodigo, it.key());
            // A NULL needs its own check, because as text it equals an empty string and the two
            // could not be told apart.
            if (it.value().isNull()) EXPECT_TRUE(v.isNull()) << it.key().toStdString();
            else EXPECT_EQ(v.toString(), it.value().toString()) << it.key().toStdString();
        }
    }
    // The line of three cups: 10 each, 30 in all.
    EXPECT_EQ(Rows(), 6);
    // The smallest key is taken as that of the first case, the three cups. The row count above has
    // to come before the further saves below, which add rows of their own.
    const int first = st.Value("SELECT MIN(ACAI_CODIGO) FROM CAD_ACAI").toInt();
    EXPECT_EQ(Column(first, "ACAI_UNIT").toDouble(), 10.0);
    line = TLine();
    Save(threeCups);
    EXPECT_EQ(line.Field("QTDE").toDouble(), 3.0);
    EXPECT_EQ(line.Field("VL_UNIT").toDouble(), 10.0);
    EXPECT_EQ(line.Field("VL_VENDIDO").toDouble(), 30.0);
    EXPECT_EQ(line.Field("VL_BRUTO").toDouble(), 30.0);
    // A total that does not divide is kept unrounded per cup.
    line = TLine();
    // 10 for 3 cups must stay 3.333... on the line; a price rounded to 3.33 would fail this
    // comparison.
    Save(Cup(R::Natural, "tc400", 3, 10));
    EXPECT_DOUBLE_EQ(line.Field("VL_UNIT").toDouble(), 10.0 / 3);
}

TEST_F(AcaiRecordTest, NoIngredientStoresNullSlots)
{
    const C::TSaveResult r = Save(Cup(R::Natural, "tc200"));
    ASSERT_EQ(r.Outcome, C::TOutcome::Saved);
    const QStringList columns = C::Columns();
    // Checked before the slice below, since mid() on a shorter list would just return fewer names.
    ASSERT_EQ(columns.size(), C::kColumns);
    int nulls = 0;
    // The first eight columns are not slots and are skipped. The 336 that follow are 14 categories
    // of 24 slots each.
    for (const QString& c : columns.mid(8, C::kSlotColumns)) nulls += Column(r.AcaiCodigo, c).isNull() ? 1 : 0;
    EXPECT_EQ(nulls, 336);
    // Every column of the statement is one of the table.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CAD_ACAI'").toInt(),
              C::kColumns);
}

TEST_F(AcaiRecordTest, EditRewritesTheStoredCup)
{
    // 24 for 2 cups and later 12 for 1 cup keep the same unit price, so the edit changes only the
    // quantity, the total and one fruit.
    C::TCup cup = Cup(R::Natural, "tc400", 2, 24);
    cup.Selection.Slots[R::Frutas][2] = true;
    cup.Selection.Slots[R::Frutas][3] = true;
    const C::TSaveResult first = Save(cup);
    ASSERT_EQ(first.Outcome, C::TOutcome::Saved);

    // Rebuilds the line as it looks when reopened: it holds just its two keys, and its count of
    // posts starts again at 0.
    line = TLine();
    line.Fields["COD_VENDAITEM"] = first.CodVendaItem;
    line.Fields["ACAI_CODIGO"] = first.AcaiCodigo;
    // Taking a fruit away shows that the edit also clears columns. An update that wrote only the
    // chosen slots would leave "FRUTAS 3" in ACAI_FRUTA3.
    cup.Selection.Slots[R::Frutas][2] = false;
    cup.Quantity = 1;
    cup.Total = rtl::Currency(12);
    const C::TSaveResult edit = Save(cup, first.AcaiCodigo, first.CodVendaItem);
    ASSERT_EQ(edit.Outcome, C::TOutcome::Saved);
    EXPECT_EQ(edit.AcaiCodigo, first.AcaiCodigo);
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(Column(first.AcaiCodigo, "ACAI_FRUTA3").isNull());
    EXPECT_EQ(Column(first.AcaiCodigo, "ACAI_FRUTA4").toString(), "FRUTAS 4");
    EXPECT_EQ(Column(first.AcaiCodigo, "COD_VENDAITEM").toInt(), first.CodVendaItem);
    EXPECT_EQ(Column(first.AcaiCodigo, "ACAI_QTDE").toDouble(), 1.0);
    EXPECT_EQ(line.Field("COD_VENDAITEM").toInt(), first.CodVendaItem);
    EXPECT_EQ(line.Field("VL_VENDIDO").toDouble(), 12.0);
    // Unlike a new line, a stored one is posted by Save itself.
    EXPECT_EQ(line.Posts, 1);

    // A reopened line whose row is gone gets a new row and key and keeps its item.
    st.Exec("DELETE FROM CAD_ACAI");
    // The old key is passed on purpose although its row is gone. Save has to notice that and
    // insert a row, and the line must then point to the new key.
    const C::TSaveResult again = Save(cup, first.AcaiCodigo, first.CodVendaItem);
    ASSERT_EQ(again.Outcome, C::TOutcome::Saved);
    EXPECT_NE(again.AcaiCodigo, first.AcaiCodigo);
    EXPECT_EQ(line.Field("ACAI_CODIGO").toInt(), again.AcaiCodigo);
    EXPECT_EQ(line.Field("COD_VENDAITEM").toInt(), first.CodVendaItem);
    EXPECT_EQ(Column(again.AcaiCodigo, "COD_VENDAITEM").toInt(), first.CodVendaItem);
    EXPECT_EQ(line.Posts, 2);
}

// A stored line as the point of sale holds it: open for values only between Edit and Post, and
// closed by every post, a refused one too.
class TStoredLine : public TLine {
public:
    bool Open = false;
    // How many of the next posts are still to be refused.
    int Refusals = 0;
    void Edit() override { Open = true; }
    void SetField(const QString& name, const QVariant& value) override
    {
        // Makes a save that writes before calling Edit fail, which the plain line would let
        // through.
        if (!Open) throw std::runtime_error("linha fora de edição");
        TLine::SetField(name, value);
    }
    void Post() override
    {
        // Closes the line before deciding on the refusal, so the next try finds it closed and must
        // call Edit again.
        Open = false;
        if (Refusals > 0) {
            --Refusals;
            throw std::runtime_error("alteração recusada");
        }
        // Reached only by an accepted post, so Posts does not count refusals.
        TLine::Post();
    }
};

// The line's change refused once (its stock held, say) is stored by the next OK of the same cup.
TEST_F(AcaiRecordTest, ARefusedChangeOfAStoredLineIsStoredByTheNextTry)
{
    C::TCup cup = Cup(R::Natural, "tc400", 2, 24);
    const C::TSaveResult first = Save(cup);
    ASSERT_EQ(first.Outcome, C::TOutcome::Saved);
    TStoredLine stored;
    stored.Refusals = 1;
    C::TTarget t;
    t.CodigoAcai = first.AcaiCodigo;
    t.CodigoItem = first.CodVendaItem;
    t.NotaFiscal = 77;
    t.Item = &stored;
    t.ItemCurrent = true;
    cup.Quantity = 1;
    cup.Total = rtl::Currency(12);
    // The exception thrown by Post must come back as an outcome and not leave Save.
    EXPECT_EQ(C::Save(*st.db->Database(), cup, t).Outcome, C::TOutcome::Refused);
    EXPECT_EQ(stored.Posts, 0);
    // The target is the same as in the first try. This passes only if Save reopens the line, since
    // the refused post has closed it.
    EXPECT_EQ(C::Save(*st.db->Database(), cup, t).Outcome, C::TOutcome::Saved);
    EXPECT_EQ(stored.Posts, 1);
    EXPECT_EQ(stored.Field("VL_VENDIDO").toDouble(), 12.0);
}

TEST_F(AcaiRecordTest, RefusalsWriteNothing)
{
    // A missing size has its own outcome for Natural and Sorvete, while the fruit salad without
    // size gets the general refusal.
    const struct {
        const char* name;
        C::TCup cup;
        C::TOutcome outcome;
        const char* message;
    } cases[] = {
        {"natural without size", Cup(R::Natural, nullptr), C::TOutcome::NoSize, "Favor informar escolhe o tamaho!"},
        {"sorvete without size", Cup(R::Sorvete, nullptr), C::TOutcome::NoSize, "Favor informar escolhe o tamaho!"},
        {"no type", Cup(-1, "tc400"), C::TOutcome::Refused, "Favor informar corretamente!"},
        {"salad without size", Cup(R::Salada, nullptr), C::TOutcome::Refused, "Favor informar corretamente!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const C::TSaveResult r = Save(c.cup);
        EXPECT_EQ(r.Outcome, c.outcome);
        EXPECT_EQ(r.Message, c.message);
    }
    // The database refuses the row (a constraint of this fixture): nothing written, the line untouched.
    st.Exec("ALTER TABLE CAD_ACAI ADD CONSTRAINT CK_ACAI_TESTE CHECK (ACAI_TOTAL < 100)");
    // Ten cups at 120 in all break the limit of 100, so the refusal comes from the database and
    // not from the checks on the cup.
    const C::TSaveResult r = Save(Cup(R::Natural, "tc400", 10, 120));
    EXPECT_EQ(r.Outcome, C::TOutcome::Refused);
    EXPECT_EQ(r.Message, "Favor informar corretamente!");
    // Covers the whole test: neither the table nor the line is reset after the four cases above,
    // so a write by one of them would show here too.
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(line.Fields.isEmpty());
}

// "OK" on the builder the point of sale opens while it posts a cup line.
class AcaiOkTest : public AcaiRecordTest {
protected:
    void SetUp() override
    {
        // Comes first, because the statements below need the database that the base fixture
        // prepares.
        AcaiRecordTest::SetUp();
        // A 400 ml bowl costs 14, with one free item and 1 for each further one. The totals
        // expected by the tests below rest on these numbers.
        st.Exec("INSERT INTO CAD_VLACAI (VLACAI_CODIGO, VLACAI_TIGELA400, VLACAI_LIVRES, VLACAI_EXCEDENTE) VALUES (1, "
                "14, 1, 1)");
        st.Exec(
            "INSERT INTO CAD_INGREDIENTE (INGREDIENTE_DESCRICAO, INGREDIENTE_TIPO) VALUES ('Leite em pó', 'LIVRES')");
        // Has to happen before a cup product is rung, so that the sale can open the builder.
        cadAcai::RegisterScreens();
        Product(31, 901, "", "AÇAÍ PERSONALIZADO", 18, 10);
        Company("EMPRESA_RAMOATIVIDADE = 'LANCHONETE'");
        Open();
    }
};

TEST_F(AcaiOkTest, OkStoresTheCupOfTheLine)
{
    // Registered before Ring, since the form is modal and the steps inside run while Ring is still
    // waiting for it.
    vcltest::ExpectModal<TcadAcaiF>(
        [](TcadAcaiF& b) {
            EXPECT_TRUE(b.btnOK->Enabled());
            // No size yet: the message, and the form stays open.
            vcltest::ExpectDialog("Favor informar escolhe o tamaho!");
            vcltest::Press(b.btnOK);
            EXPECT_FALSE(b.Confirmado);
            EXPECT_TRUE(b.isVisible());
            vcltest::Press(b.Button("tc400"));
            // The one ingredient takes the one free item, so it adds nothing: two bowls at 14 make
            // the 28 checked below.
            vcltest::Press(b.Button("livre1"));
            vcltest::Press(b.btnOK);
            EXPECT_TRUE(b.Confirmado);
        },
        mrCancel);
    Ring("901", "2");
    // Zero shows that the form and the message were both really met; without it, a builder that
    // never opened would skip all the checks inside.
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    ASSERT_EQ(Rows(), 1);
    const int key = st.Value("SELECT ACAI_CODIGO FROM CAD_ACAI").toInt();
    EXPECT_EQ(Column(key, "ACAI_LIVRE1").toString(), "LEITE EM PÓ");
    EXPECT_EQ(Column(key, "NOTA_FISCAL").toInt(), screen->CurrentSale());
    EXPECT_EQ(Column(key, "ACAI_TOTAL").toDouble(), 28.0);
    EXPECT_EQ(Lines(), 1);
    // The line and the cup must name each other: the line holds the cup's key, and the cup holds
    // the line's item number.
    EXPECT_EQ(st.Value("SELECT ACAI_CODIGO FROM VENDAITEM WHERE NOTA_FISCAL = ?", {screen->CurrentSale()}).toInt(),
              key);
    EXPECT_EQ(st.Value("SELECT COD_VENDAITEM FROM VENDAITEM WHERE NOTA_FISCAL = ?", {screen->CurrentSale()}).toInt(),
              Column(key, "COD_VENDAITEM").toInt());
}

// The database refuses the row: the message, the builder open and unconfirmed, no line stored.
TEST_F(AcaiOkTest, RefusedRowPostsNoLine)
{
    // Two bowls cost 28, above this limit, so the insert fails although the cup itself is
    // complete.
    st.Exec("ALTER TABLE CAD_ACAI ADD CONSTRAINT CK_ACAI_TESTE CHECK (ACAI_TOTAL < 20)");
    vcltest::ExpectModal<TcadAcaiF>(
        [](TcadAcaiF& b) {
            vcltest::Press(b.Button("tc400"));
            vcltest::ExpectDialog("Favor informar corretamente!");
            vcltest::Press(b.btnOK);
            EXPECT_FALSE(b.Confirmado);
            EXPECT_TRUE(b.isVisible());
        },
        mrCancel);
    Ring("901", "2");
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(Rows(), 0);
    // The builder was left unconfirmed, so the sale must not keep a line without its cup.
    EXPECT_EQ(Lines(), 0);
}

} // namespace acai_record_test
