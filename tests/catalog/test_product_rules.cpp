// The product record's rules on a real database: the key a new product takes at save, the
// values a new row starts with, a linked product's derived values and the small field rules.

#include "catalog/cadProdutosBasicoRules.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <gtest/gtest.h>

namespace R = cadProdutosBasicoRules;

namespace {

// Puts the product rules to work on a fresh database for each test. Rows go in by SQL or through a
// TTable in insert state, a rule then changes that table or returns a value, and the assertions
// read the result back. New rows are not posted, so the rules are judged on the pending row alone.
// The later field and pricing tests use plain TEST, since their rules need no tables.
class ProductRules : public ::testing::Test {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    TDatabase& db() { return *t_->Database(); }
    // A null QVariant stores NULL, so a product can stand in the way through its barcode alone or
    // its short code alone.
    void Product(int key, const QVariant& barcode, const QVariant& code)
    {
        db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, COD_BARRAS, CODIGO) VALUES (?, 'P', ?, ?)",
                     {key, barcode, code});
    }
    // A new row as the screen starts it, with the previewed key and the given short code.
    std::unique_ptr<TTable> NewRow(const QVariant& code, const QString& barcode = QString())
    {
        // The table keeps a pointer to the database, so the returned row must be gone before t_ is
        // replaced or released.
        auto t = std::make_unique<TTable>(&db());
        t->TableName = "PRODUTOS";
        t->Open();
        t->Insert();
        t->FieldByName("NOME_PRODUTO")->SetAsString("NOVO");
        // The previewed key is only a placeholder in the row: AssignKeyAtSave overwrites it with
        // the key really taken.
        t->FieldByName("COD_PRODUTO")->SetAsInteger(R::PreviewProductKey(db()));
        if (code.isValid()) t->FieldByName("CODIGO")->SetValue(code);
        if (!barcode.isEmpty()) t->FieldByName("COD_BARRAS")->SetAsString(barcode);
        return t;
    }
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(ProductRules, SavedKeySkipsBarcodesAndShortCodesOfOtherProducts)
{
    // A fresh generator offers 1 first, and each expected key is the first number that no barcode
    // or short code holds. With barcode "1" on one product and short code 2 on another, 1 and 2
    // are both passed over and the key is 3.
    const struct {
        const char* name;
        std::vector<std::pair<QVariant, QVariant>> others; // barcode, short code
        int key;
    } cases[] = {
        {"nothing in the way", {}, 1},
        {"a barcode equals the key", {{"1", QVariant()}}, 2},
        {"a short code equals the key", {{"X", 1}}, 2},
        {"a barcode, then a short code", {{"1", QVariant()}, {"Y", 2}}, 3},
        // Skipping a short code lands on a barcode: that key is skipped too.
        {"a short code, then a barcode", {{"Z", 1}, {"2", QVariant()}}, 3},
        {"a barcode with a leading zero is another text", {{"01", QVariant()}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own database, because taking a key moves the generator on. The
        // previous row was local to the loop body, so it no longer points at the database released
        // here.
        t_ = TestDatabase::Create();
        // The other products get keys from 500 up, so their own primary keys never meet the
        // candidates 1 to 3. Only the barcode and the short code can be in the way.
        int key = 500;
        for (const auto& [barcode, code] : c.others) Product(key++, barcode, code);
        // Short code 900 differs from the preview passed below, so it stays as it is and plays no
        // part in the choice of key.
        auto row = NewRow(900);
        // The last argument is the key that was previewed to the user. The function both returns
        // the final key and writes it to the row, so both are checked.
        EXPECT_EQ(R::AssignKeyAtSave(db(), *row, 1), c.key);
        EXPECT_EQ(row->FieldByName("COD_PRODUTO")->AsInteger(), c.key);
    }
}

TEST_F(ProductRules, PreviewLeavesTheGeneratorAndTheShortCodeFollowsOnlyAPreviewedKey)
{
    // Barcode "1" blocks key 1 at save. The preview still answers 1, as it reads the generator
    // without looking for collisions, and asking twice does not use a number up.
    Product(500, "1", QVariant());
    EXPECT_EQ(R::PreviewProductKey(db()), 1);
    EXPECT_EQ(R::PreviewProductKey(db()), 1);

    // The code equalled the preview: it follows the key the save takes.
    auto followed = NewRow(1);
    // The row holds code 1 and the preview was 1, so the code counts as untouched. Key 1 is
    // blocked, the save takes 2, and the code becomes 2 with it.
    EXPECT_EQ(R::AssignKeyAtSave(db(), *followed, 1), 2);
    EXPECT_EQ(followed->FieldByName("CODIGO")->AsInteger(), 2);
    EXPECT_EQ(followed->FieldByName("COD_BARRAS")->AsString(), "2"); // the empty barcode is the code
    // Cancelling drops the row but does not give its number back. The generator stays at 2, which
    // is why the next preview is 3.
    followed->Cancel();

    // A code typed by the user stays, and so does a barcode.
    EXPECT_EQ(R::PreviewProductKey(db()), 3);
    auto typed = NewRow(77, "7891000100103");
    // The typed code 77 is not the previewed 3, so it does not follow the key, and the barcode is
    // kept because it was not empty.
    EXPECT_EQ(R::AssignKeyAtSave(db(), *typed, 3), 3);
    EXPECT_EQ(typed->FieldByName("CODIGO")->AsInteger(), 77);
    EXPECT_EQ(typed->FieldByName("COD_BARRAS")->AsString(), "7891000100103");
}

TEST_F(ProductRules, NewRowTakesKindGroupDepartmentAndTaxTableInOrder)
{
    // Key 9 goes in first and also has the first name, yet 4 is expected below. That shows that
    // the lowest key decides, not the order of entry or the name. The tax tables 8 and 5 are set
    // up the same way.
    db().ExecSQL("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (9, 'A')");
    db().ExecSQL("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (4, 'B')");
    db().ExecSQL("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (8, 'X')");
    db().ExecSQL("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (5, 'Y')");
    db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (3, 'BEBIDAS')");
    db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (6, 'LANCHES')");
    // The first case has no last group (0) and no default, so the group stays null. In the second,
    // LOCADORA overrides the last kind KIT with LOCAÇÃO and the last group 6 is reused. In the
    // third, default group 3 wins over last group 6.
    const struct {
        const char* line;
        const char* lastKind;
        int lastGroup;
        const char* defaultGroup; // GRUPO_PADRAO 'S' on this group, or none
        const char* kind;
        QVariant group;
    } cases[] = {
        {"MERCADO", "KIT", 0, nullptr, "KIT", QVariant()},
        {"LOCADORA", "KIT", 6, nullptr, "LOCAÇÃO", 6},
        {"MERCADO", "SERVIÇO", 6, "3", "SERVIÇO", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The cases share one database, so the flag is cleared first. A default group left by an
        // earlier case would otherwise win over the last group in this one.
        db().ExecSQL("UPDATE GRUPO SET GRUPO_PADRAO = 'N'");
        if (c.defaultGroup)
            db().ExecSQL(
                QStringLiteral("UPDATE GRUPO SET GRUPO_PADRAO = 'S' WHERE CODIGO_GRUPO = %1").arg(c.defaultGroup));
        TTable t(&db());
        t.TableName = "PRODUTOS";
        t.Open();
        t.Insert();
        R::TNewProductInputs in{c.line, QString::fromUtf8(c.lastKind), c.lastGroup};
        // 45000 is the current date, 12 the previewed key and 40 the short code. The checks below
        // find them again in DT_ATIVO, COD_PRODUTO and CODIGO.
        R::ApplyNewProductDefaults(t, db(), in, 45000, 12, 40);
        EXPECT_EQ(t.FieldByName("PROD_TIPOITEM")->AsString(), QString::fromUtf8(c.kind));
        // Reading a null field as an integer also gives 0, so the null state is compared
        // separately from the number.
        EXPECT_EQ(t.FieldByName("CODIGO_GRUPO")->IsNull(), c.group.isNull());
        EXPECT_EQ(t.FieldByName("CODIGO_GRUPO")->AsInteger(), c.group.toInt());
        EXPECT_EQ(t.FieldByName("COD_DEPARTAMENTO")->AsInteger(), 4);
        EXPECT_EQ(t.FieldByName("COD_IMPOSTOS")->AsInteger(), 5);
        EXPECT_EQ(t.FieldByName("COD_PRODUTO")->AsInteger(), 12);
        EXPECT_EQ(t.FieldByName("CODIGO")->AsInteger(), 40);
        EXPECT_TRUE(t.FieldByName("NCMINVALIDO")->IsNull());
        EXPECT_EQ(t.FieldByName("DT_ATIVO")->AsDateTime(), 45000);
        EXPECT_EQ(t.FieldByName("NCM")->AsString(), "00000000");
        EXPECT_EQ(t.FieldByName("STATUS_FILME")->AsString(), "INDISPONÍVEL");
        // Nothing is posted, so the next case starts with PRODUTOS still empty.
        t.Cancel();
    }
}

TEST_F(ProductRules, NoDepartmentOrTaxTableLeavesThemEmpty)
{
    TTable t(&db());
    t.TableName = "PRODUTOS";
    t.Open();
    t.Insert();
    // Neither lookup table has a row here, so the rule must leave both references null rather than
    // write 0. With no products stored, the next short code is 1.
    R::ApplyNewProductDefaults(t, db(), {"MERCADO", R::kMerchandise, 0}, 45000, R::PreviewProductKey(db()),
                               R::NextShortCode(db()));
    EXPECT_TRUE(t.FieldByName("COD_DEPARTAMENTO")->IsNull());
    EXPECT_TRUE(t.FieldByName("COD_IMPOSTOS")->IsNull());
    EXPECT_EQ(t.FieldByName("CODIGO")->AsInteger(), 1);
}

TEST_F(ProductRules, InactiveDateFollowsTheStatus)
{
    TTable t(&db());
    t.TableName = "PRODUTOS";
    t.Open();
    t.Insert();
    // The fraction .75 is 18:00, so a date stored with its time would differ from the expected
    // 45000.0.
    const rtl::TDateTime now = 45000.75;
    const struct {
        const char* status;
        QVariant before;
        QVariant after;
    } cases[] = {
        {"INATIVO", QVariant(), 45000.0}, // the date without the time
        {"INATIVO", 44000.0, 44000.0},    // an earlier date stays
        {"ATIVO", 44000.0, QVariant()},
    };
    // One pending row serves all the cases, so both the status and the date are written again
    // before each call.
    for (const auto& c : cases) {
        t.FieldByName("STATUS")->SetAsString(c.status);
        t.FieldByName("DT_INATIVO")->SetValue(c.before);
        R::ApplyStatusDate(t, now);
        TField* f = t.FieldByName("DT_INATIVO");
        EXPECT_EQ(f->IsNull(), c.after.isNull()) << c.status;
        if (!c.after.isNull()) { EXPECT_EQ(f->AsDateTime(), c.after.toDouble()) << c.status; }
    }
}

TEST(ProductFieldRules, LinkedValuesScaleByBothQuantities)
{
    // The numbers agree with 30 * 2 / 6 = 10 for the stock, 12 * 2 / 6 = 4 for the fiscal stock
    // and 4.5 * 6 = 27 for the cost. With 0 as the last quantity there is nothing to divide by,
    // and the result is marked not valid.
    const R::TLinkedValues v = R::LinkedValues(30, 12, 2, 4.5, 6);
    EXPECT_TRUE(v.Valid);
    EXPECT_DOUBLE_EQ(v.Stock, 10);
    EXPECT_DOUBLE_EQ(v.FiscalStock, 4);
    EXPECT_DOUBLE_EQ(v.Cost, 27);
    EXPECT_FALSE(R::LinkedValues(30, 12, 2, 4.5, 0).Valid);
}

TEST(ProductFieldRules, ScaleLabelsShortCodesAndFiscalKeys)
{
    // A candidate starts with 2, has 7 or 13 characters, goes into a field that was empty before,
    // and the line of business is not COMÉRCIO. Each refused case breaks one of these: the last
    // one has only 12 characters.
    const struct {
        const char* text;
        bool emptyBefore;
        const char* line;
        bool scaleLabel;
    } labels[] = {
        {"2000123004567", true, "MERCADO", true},   {"2000123", true, "MERCADO", true},
        {"2000123004567", false, "MERCADO", false}, {"2000123004567", true, "COMÉRCIO", false},
        {"7891000100103", true, "MERCADO", false},  {"200012300456", true, "MERCADO", false},
    };
    for (const auto& c : labels)
        EXPECT_EQ(R::IsScaleLabelCandidate(c.text, c.emptyBefore, QString::fromUtf8(c.line)), c.scaleLabel)
            << c.text << " " << c.line;
    // The item code is the first seven characters, the leading 2 included.
    EXPECT_EQ(R::ScaleLabelItemCode("2000123004567"), "2000123");

    // One to eight digits pass. Empty text, nine digits, a letter or a leading space do not.
    for (const char* s : {"45", "12345678"}) EXPECT_TRUE(R::LooksLikeShortCode(s)) << s;
    for (const char* s : {"", "123456789", "12A", " 45"}) EXPECT_FALSE(R::LooksLikeShortCode(s)) << s;

    // Besides the digits, the control characters for backspace (8) and for Ctrl+C, Ctrl+V and
    // Ctrl+X (3, 22, 24) must pass, or correcting and pasting a code would stop working. Ctrl+A
    // arrives as 1 and is refused.
    for (QChar k : {QChar('0'), QChar('9'), QChar(8), QChar(3), QChar(22), QChar(24)})
        EXPECT_TRUE(R::AcceptsFiscalCodeKey(k));
    for (QChar k : {QChar('.'), QChar(' '), QChar('a'), QChar(1)})
        EXPECT_FALSE(R::AcceptsFiscalCodeKey(k)) << int(k.unicode());

    EXPECT_EQ(R::KeyFilter(42), "COD_PRODUTO=42");
    EXPECT_EQ(R::ShortCodeFilter(-3), "CODIGO=-3");
    // The 28 characters come back as 22, ending after a whole word.
    EXPECT_EQ(R::LabelName("REFRIGERANTE COLA LATA 350ML"), "REFRIGERANTE COLA LATA");
    // The captions are read by position, so the order of the list matters. value() gives an empty
    // string past the end, so a shorter list fails the comparison instead of stopping the run.
    EXPECT_EQ(R::ItemKindCaptions("CAÇAMBAS").value(7), "Caçamba");
    EXPECT_FALSE(R::ItemKindValues("CAÇAMBAS").contains(R::kFuel));
    EXPECT_EQ(R::ItemKindValues("HOTEL").size(), 12);
}

} // namespace

TEST(ProductPricing, MarkupPricePacksAndUnits)
{
    struct Markup {
        double cost, price;
        bool clamp;
        double expected;
    };
    // The markup is the gain over the cost: (15 - 10) / 10 is 50 percent. A price of 8 gives -20,
    // or 0 when clamped. A cost of zero or less gives 0 without dividing.
    for (const Markup& m : {Markup{10, 15, true, 50}, Markup{10, 8, true, 0}, Markup{10, 8, false, -20},
                            Markup{0, 8, false, 0}, Markup{-1, 8, false, 0}})
        EXPECT_NEAR(cadProdutosBasicoRules::MarkupFromPrice(m.cost, m.price, m.clamp), m.expected, 1e-9)
            << m.cost << " " << m.price << " " << m.clamp;
    struct Price {
        double cost, markup, price, expected;
    };
    // The result is rounded to cents: 3 * 1.33333 = 3.99999 gives 4.00, and 1.99 * 1.125 = 2.23875
    // gives 2.24. A markup of zero or less leaves the price that was passed in, here 7.
    for (const Price& p : {Price{3, 33.333, 1, 4.00}, Price{10, 50, 1, 15}, Price{10, 0, 7, 7}, Price{10, -5, 7, 7},
                           Price{1.99, 12.5, 0, 2.24}})
        EXPECT_DOUBLE_EQ(cadProdutosBasicoRules::PriceFromMarkup(p.cost, p.markup, p.price), p.expected) << p.markup;
    struct Packs {
        double stock, pack;
        int expected;
    };
    // Only full packs count, so 25 / 12 gives 2. A pack size of zero or less gives 0, even for -5
    // and -1, whose quotient would be 5.
    for (const Packs& p : {Packs{25, 12, 2}, Packs{25, 30, 0}, Packs{25, 0, 0}, Packs{24, 12, 2}, Packs{-5, -1, 0}})
        EXPECT_EQ(cadProdutosBasicoRules::PacksOfStock(p.stock, p.pack), p.expected) << p.stock << "/" << p.pack;
    // 11 litres in units of 2: 5.5 goes to the even 6; 9 litres: 4.5 goes to 4.
    EXPECT_EQ(cadProdutosBasicoRules::WholeUnits(11, 2), 6);
    EXPECT_EQ(cadProdutosBasicoRules::WholeUnits(9, 2), 4);
    struct Metres {
        double value;
        const char* text;
    };
    // Up to one decimal, the value becomes a whole number of at least two digits, and 2.5 goes up
    // to "03", unlike the halves in WholeUnits. From two decimals on, the fraction is kept with a
    // comma, rounded at the fifth place: 2.12345678 gives "2,12346".
    for (const Metres& m :
         {Metres{2, "02"}, Metres{2.5, "03"}, Metres{2.25, "2,25"}, Metres{2.125, "2,125"}, Metres{2.1234, "2,1234"},
          Metres{2.12345, "2,12345"}, Metres{2.12345678, "2,12346"}, Metres{12, "12"}})
        EXPECT_EQ(cadProdutosBasicoRules::MetresText(m.value), QString::fromLatin1(m.text)) << m.value;
}

TEST(ProductPricing, DisplayFormatsUnitTextsContainerNamesAndTheStockCheck)
{
    namespace P = cadProdutosBasicoRules;
    struct Formats {
        double value;
        const char *stockDisplay, *stockEdit, *moneyDisplay, *moneyEdit;
    };
    // The number of decimals in use picks the mask, with two as the minimum. Stock stops at five
    // decimals while money goes on to eight, so 1.123456 shows five places as stock and six as
    // money. The run of # signs grows in both.
    for (const Formats& f :
         {Formats{12, "###,###,##0.00", "########0.00", "###,###,##0.00", "########0.00"},
          Formats{0.5, "###,###,##0.00", "########0.00", "###,###,##0.00", "########0.00"},
          Formats{-1.25, "###,###,##0.00", "########0.00", "###,###,##0.00", "########0.00"},
          Formats{1.125, "###,###,###0.000", "#########0.000", "###,###,###0.000", "#########0.000"},
          Formats{1.1234, "###,###,####0.0000", "##########0.0000", "###,###,####0.0000", "##########0.0000"},
          Formats{1.12345, "###,###,#####0.00000", "###########0.00000", "###,###,#####0.00000", "###########0.00000"},
          Formats{1.123456, "###,###,######0.00000", "############0.00000", "###,###,######0.000000",
                  "############0.000000"},
          Formats{0.1234567, "###,###,#######0.00000", "#############0.00000", "###,###,#######0.0000000",
                  "#############0.0000000"},
          Formats{2.00000001, "###,###,########0.00000", "##############0.00000", "###,###,########0.00000000",
                  "##############0.00000000"},
          // A ninth decimal is not looked at.
          Formats{3.000000001, "###,###,##0.00", "########0.00", "###,###,##0.00", "########0.00"}}) {
        SCOPED_TRACE(f.value);
        EXPECT_EQ(P::DisplayFormatsFor(f.value, false).Display, f.stockDisplay);
        EXPECT_EQ(P::DisplayFormatsFor(f.value, false).Edit, f.stockEdit);
        EXPECT_EQ(P::DisplayFormatsFor(f.value, true).Display, f.moneyDisplay);
        EXPECT_EQ(P::DisplayFormatsFor(f.value, true).Edit, f.moneyEdit);
    }
    // The match is exact and case-sensitive: "kg" and "KG/UN" give an empty text, while "L" and
    // "LT" share one description.
    for (const auto& [unit, text] :
         {std::pair{"KG", "UNIDADE - KILO GRAMA"}, std::pair{"BL", "UNIDADE - UNIDADE NA BALANÇA"},
          std::pair{"LT", "UNIDADE - LITRO"}, std::pair{"L", "UNIDADE - LITRO"}, std::pair{"PR", "UNIDADE - PAR"},
          std::pair{"CM", "UNIDADE - CENTÍMETRO"}, std::pair{"KG/UN", ""}, std::pair{"kg", ""}, std::pair{"", ""}})
        EXPECT_EQ(P::UnitDescription(QString::fromLatin1(unit)), QString::fromUtf8(text)) << unit;
    // Only these four sizes have a name, and other size codes give an empty string.
    for (const auto& [size, name] :
         {std::pair{"P", "CAÇAMBA PEQUENA"}, std::pair{"M", "CAÇAMBA MÉDIA"}, std::pair{"G", "CAÇAMBA GRANDE"},
          std::pair{"GG", "CAÇAMBA EXTRA GRANDE"}, std::pair{"G20", ""}, std::pair{"BAG", ""}})
        EXPECT_EQ(P::ContainerName(QString::fromLatin1(size)), QString::fromUtf8(name)) << size;
    // At four decimals: a difference in the fifth is no decrease.
    EXPECT_TRUE(P::StockDecreased(4.9999, 5));
    // The first argument is the new stock and the second the old one. 4.99999 rounds to 5.0000, so
    // the two count as equal.
    EXPECT_FALSE(P::StockDecreased(4.99999, 5));
    EXPECT_FALSE(P::StockDecreased(5, 5));
    EXPECT_FALSE(P::StockDecreased(6, 5));
    EXPECT_TRUE(P::StockDecreased(-1, 0));
}
