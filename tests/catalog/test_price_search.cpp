// The product search statement over a small real catalogue: which rows each input lists.

#include "SearchFixture.h"
#include "catalog/ConsultaPrecoRules.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/win/Paths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace CP = ConsultaPrecoRules;

// Every test gets its own database, so rows inserted or changed by one are not seen by another. A
// search is checked as one string of keys, which compares the rows, their order and the
// price-table rows in a single step: "8,8/1" is product 8 followed by its price row 1.
class PriceSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database must be there before the next line, since db() goes through t_.
        t_ = TestDatabase::Create();
        LoadSearchFixture(db());
    }
    TDatabase& db() { return *t_->Database(); }
    // The listed rows: product keys, price-table rows as "key/row", in the statement's order.
    QString Listed(CP::TSearchInput in, const CP::TSubgroupPicker& pick = {})
    {
        // A query made for this one call, so no statement or value of an earlier search can
        // influence the result.
        TQuery q(&db());
        return Listed(q, in, pick);
    }
    // Runs the search on the caller's query, which lets a test send several searches through the
    // same one. The input is taken by value, so nothing done to it here reaches the caller's copy.
    QString Listed(TQuery& q, CP::TSearchInput in, const CP::TSubgroupPicker& pick = {})
    {
        // The loop below has no First: it reads from wherever this call leaves the cursor, so the
        // query must come back open on its first row.
        CP::Atualiza(db(), q, in, pick);
        QStringList out;
        for (; !q.Eof(); q.Next()) {
            QString k = q.FieldByName(QStringLiteral("COD_PRODUTO"))->AsString();
            // A product's own row has a null PRECO_CODIGO and is written as the bare key; a price
            // row adds its number. Without the null check both kinds could not be told apart in
            // the string.
            if (!q.FieldByName(QStringLiteral("PRECO_CODIGO"))->IsNull())
                k += QLatin1Char('/') + q.FieldByName(QStringLiteral("PRECO_CODIGO"))->AsString();
            out << k;
        }
        // With no rows this gives an empty string, which is what the cases that list nothing
        // expect.
        return out.join(QLatin1Char(','));
    }
    // Owns the database behind db(). The queries are locals of the tests or of Listed, so they are
    // gone before it is.
    std::unique_ptr<TestDatabase> t_;
};

// The setter receives a default input and changes only what its case is about, so anything a case
// doesn't mention is at its default. ResaleOnly, for one, is on by default: the "resale only" case
// sets nothing.
struct TCase {
    const char* name;
    std::function<void(CP::TSearchInput&)> set;
    const char* listed; // in name order (bytes of the text: accented capitals last) unless sorted otherwise
};

TEST_F(PriceSearch, ListsWhatEachInputAsksFor)
{
    // One product is often used by several cases, and the comparison between them matters as much
    // as each list: adding or changing a product in the catalogue can alter many of these strings
    // at once.
    const TCase cases[] = {
        {"both words in one column", [](auto& in) { in.Text = "POLO CAMISA"; }, "2"},
        {"words split over name and size", [](auto& in) { in.Text = "CAMISA GG"; }, ""},
        {"words ignore accents", [](auto& in) { in.Text = "MINERAL AGUA"; }, "3"},
        {"barcode equal: that product and the supplier code", [](auto& in) { in.Text = "7891234567895"; }, "1,3"},
        {"13 digits of no barcode: barcodes holding them", [](auto& in) { in.Text = "1234567890123"; }, "2"},
        {"one letter is a prefix", [](auto& in) { in.Text = "A"; }, "3"},
        {"one accented letter is the same prefix", [](auto& in) { in.Text = "Á"; }, "3"},
        {"starts-with box",
         [](auto& in) {
             // The word occurs in product 9, but not at the beginning of its name, so with the box
             // set nothing may be listed.
             in.Text = "LARANJA";
             in.StartsWith = true;
         },
         ""},
        {"sorting by group searches group names",
         [](auto& in) {
             // The sort column also decides which column the text is searched in: "BEBI" matches
             // the group name BEBIDAS and brings that group's products, ordered within it by name.
             in.Text = "BEBI";
             in.SortColumn = "GRUPO";
         },
         "1,9,3"},
        {"resale and apartments", [](auto& in) { in.Apartments = true; }, "2,1,6,8,4,9,5,3"},
        {"resale only", [](auto&) {}, "2,1,6,8,4,9,3"},
        {"apartments only",
         [](auto& in) {
             // Resale has to be turned off here, because it is on by default and would bring the
             // resale products along with apartment 5.
             in.ResaleOnly = false;
             in.Apartments = true;
         },
         "5"},
        {"neither: services listed, apartments hidden", [](auto& in) { in.ResaleOnly = false; }, "2,1,6,10,8,4,9,3"},
        {"inactive ones too",
         [](auto& in) {
             // The same word without this flag lists nothing in the next case, so the flag alone
             // brings product 7.
             in.Text = "ARROZ";
             in.Inactive = true;
         },
         "7"},
        {"inactive hidden", [](auto& in) { in.Text = "ARROZ"; }, ""},
        {"in stock only", [](auto& in) { in.OnlyInStock = true; }, "1,4,3"},
        {"scale products", [](auto& in) { in.ScaleOnly = true; }, "4"},
        {"market from the main window: no price rows",
         [](auto& in) {
             // In this line of business even browse mode adds no price rows; the next case, with
             // another line of business and the same text, lists 8/1 and 8/2 as well.
             in.Text = "PASTEL";
             in.BrowseMode = true;
             in.LineOfBusiness = "MERCADO";
         },
         "8"},
        {"snack bar: price rows from any opener",
         [](auto& in) {
             // BrowseMode stays off on purpose: the price rows must not depend on it here.
             in.Text = "PASTEL";
             in.LineOfBusiness = "LANCHONETE";
         },
         "8,8/1,8/2"},
        {"price rows found by their description",
         [](auto& in) {
             // The word is in the description of price row 1 and not in the product's own text, so
             // 8/1 is listed without 8 and without 8/2.
             in.Text = "CARNE";
             in.BrowseMode = true;
             in.LineOfBusiness = "HOTEL";
         },
         "8/1"},
        {"no price rows in the touch layout",
         [](auto& in) {
             // Same text and line of business as the case that lists 8,8/1,8/2; only the touch
             // layout differs, and it drops the price rows.
             in.Text = "PASTEL";
             in.LineOfBusiness = "LANCHONETE";
             in.TouchLayout = true;
         },
         "8"},
        {"tax fix lists unknown NCMs but not zeros", [](auto& in) { in.TaxFixMode = true; }, "10"},
        {"sale lists its items not cancelled and their price rows", [](auto& in) { in.SaleNumber = "500"; },
         "1,8,8/1,8/2"},
        {"code field active and empty: every product past the filters",
         [](auto& in) {
             // The text is ignored while the code field is active. "COCA" would narrow the list to
             // product 1, yet the result equals that of the default input.
             in.CodeFieldActive = true;
             in.Text = "COCA";
         },
         "2,1,6,8,4,9,3"},
        {"code field with a code",
         [](auto& in) {
             // 12 is the product's CODIGO, not its key: the row listed is product 1.
             in.CodeFieldActive = true;
             in.Code = "12";
         },
         "1"},
        {"code field with a text that is no code",
         [](auto& in) {
             // Must give an empty list, neither an error nor the products of code 1, nor the full
             // list that an empty code gives.
             in.CodeFieldActive = true;
             in.Code = "1X";
         },
         ""},
        {"product keys",
         [](auto& in) {
             // Key 7 is the inactive product, so the keys do not override the status filter. The
             // other two come in the statement's order, 4 before 9, not in the order given.
             in.HasProductKeyFilter = true;
             in.ProductKeyFilter = {9, 4, 7};
             in.LineOfBusiness = "LANCHONETE";
         },
         "4,9"},
        {"tax fix with product keys lists those keys, not the unknown NCMs",
         [](auto& in) {
             // Tax fix alone lists product 10. With keys present the list must be the same as for
             // the keys alone, so the keys win over the NCM condition.
             in.TaxFixMode = true;
             in.HasProductKeyFilter = true;
             in.ProductKeyFilter = {9, 4, 7};
         },
         "4,9"},
        {"sorted by code", [](auto& in) { in.SortColumn = "CODIGO"; }, "1,2,3,4,6,8,9"},
        {"typed quote is text", [](auto& in) { in.Text = "X'; DELETE FROM PRODUTOS; --"; }, ""},
        {"group filter",
         [](auto& in) {
             // Subgroup 2 holds only product 9 of this group, yet all three are listed: no picker
             // is passed, and the subgroup left in the input does not narrow the search by itself.
             in.GroupFilter = 1;
             in.SubgroupFilter = 2;
         },
         "1,9,3"},
    };
    // Each case starts from a new input, so no setting carries over to the next. EXPECT rather
    // than ASSERT lets the remaining cases run after a failure, and the name tells which one
    // failed.
    for (const TCase& c : cases) {
        CP::TSearchInput in;
        c.set(in);
        EXPECT_EQ(Listed(in).toStdString(), c.listed) << c.name;
    }
    // The typed "DELETE FROM PRODUTOS" has been searched by now; all ten products must still be
    // there.
    EXPECT_EQ(db().QueryValue("select count(*) from PRODUTOS").toInt(), 10);
}

// The screen runs every search on one query, which keeps its prepared statement while the text
// stays the same: each search still lists what it lists on a fresh query.
TEST_F(PriceSearch, OneQueryForEverySearchListsWhatAFreshQueryDoes)
{
    // The order of the list is the test. Neighbours either share a statement text with other
    // values, or force a change of text and back, and the first search returns at the end after
    // all the others.
    const std::function<void(CP::TSearchInput&)> searches[] = {
        [](auto& in) { in.Text = "POLO CAMISA"; },
        [](auto& in) { in.Text = "MINERAL AGUA"; }, // same shape, other words
        [](auto& in) { in.Text = "CAMISA GG"; },
        [](auto& in) { in.Text = "A"; }, // another shape
        [](auto& in) { in.Text = "Á"; },
        [](auto& in) { in.Text = "7891234567895"; },
        [](auto& in) { in.Text = "1234567890123"; },
        [](auto& in) {
            // This and the next search differ in the word only, so the price rows of PASTEL must
            // not linger when CARNE follows.
            in.Text = "PASTEL";
            in.LineOfBusiness = "LANCHONETE";
        },
        [](auto& in) {
            in.Text = "CARNE";
            in.LineOfBusiness = "LANCHONETE";
        },
        [](auto& in) {
            in.Text = "PASTEL";
            in.BrowseMode = true;
            in.LineOfBusiness = "MERCADO";
        },
        [](auto& in) {
            in.CodeFieldActive = true;
            in.Code = "12";
        },
        [](auto& in) {
            // Follows a code that finds product 1. The search for "1X" lists nothing, so a row
            // kept from the previous search would show up here.
            in.CodeFieldActive = true;
            in.Code = "1X";
        },
        [](auto& in) {
            in.GroupFilter = 1;
            in.SubgroupFilter = 2;
        },
        [](auto& in) { in.Text = "POLO CAMISA"; },
    };
    // Declared outside the loop, so its statement and parameter values pass from one search to the
    // next.
    TQuery shared(&db());
    for (const auto& set : searches) {
        CP::TSearchInput in;
        set(in);
        // The expected list is computed on a new query instead of being written out, so this test
        // needs no change when the catalogue grows. On a failure the message shows the text, which
        // is empty for the code and group searches.
        const QString fresh = Listed(in);
        EXPECT_EQ(Listed(shared, in).toStdString(), fresh.toStdString()) << in.Text.toStdString();
    }
}

TEST_F(PriceSearch, OffersTheSubgroupPickerOnlyForMoreThanOneProduct)
{
    // Counts over all the cases together: askedAfter stays at 1 after the first case, which means
    // the other two never called the picker.
    int asked = 0;
    // Picks subgroup 2 whatever the group, so a call made for group 3 or 2 would show in the list
    // as well as in the count.
    auto pick = [&](int) {
        ++asked;
        return 2;
    };
    struct {
        int group;
        int askedAfter;
        const char* listed;
    } const cases[] = {
        {1, 1, "9"}, // three products in its subgroups: the picker narrows to SUCOS
        {3, 1, "4"}, // one product in a subgroup: no picker
        {2, 1, "8"}, // no subgroups at all
    };
    for (const auto& c : cases) {
        CP::TSearchInput in;
        in.GroupFilter = c.group;
        in.SubgroupFilter = 7; // left from an earlier press: always replaced
        EXPECT_EQ(Listed(in, pick).toStdString(), c.listed) << c.group;
        EXPECT_EQ(asked, c.askedAfter) << c.group;
    }
    // SubgroupFilter is left at its default here, and -1 from the picker stands for no choice.
    CP::TSearchInput none;
    none.GroupFilter = 1;
    EXPECT_EQ(Listed(none, [](int) { return -1; }).toStdString(), "1,9,3"); // nothing chosen: the whole group
}

TEST_F(PriceSearch, ResultColumnsAndSortColumnsComeFromTheFixedList)
{
    // The position is the one an "order by" number refers to. Those count from 1, so 0 is free to
    // mean that the name is not in the list.
    EXPECT_EQ(CP::ResultColumnPosition("GRUPO"), 18);
    EXPECT_EQ(CP::ResultColumnPosition("DEPARTAMENTO"), 27);
    EXPECT_EQ(CP::ResultColumnPosition("PROD_TIPOITEM"), 7);
    EXPECT_EQ(CP::ResultColumnPosition("1; DROP TABLE PRODUTOS"), 0);
    // A sort column not in the list sorts by the name: over the folded texts' names, or by
    // column 4 where the products are read without them (the code field).
    CP::TSearchInput in;
    // Begins with a real column name, so a check of the beginning alone would let the rest into
    // the statement. The whole name has to match the list.
    in.SortColumn = "NOME_PRODUTO desc; --";
    const auto st = CP::BuildSearch(in, false);
    EXPECT_TRUE(st.Text().contains("order by x.NOME, x.COD_PRODUTO rows")) << st.Text().toStdString();
    EXPECT_FALSE(st.Text().contains("desc"));
    // Copies the unknown sort column too, so the code field's fallback is tested with the same bad
    // name.
    CP::TSearchInput code = in;
    code.CodeFieldActive = true;
    EXPECT_EQ(CP::BuildSearch(code, false).Lines.last(), "order by 4");
    // The typed words must not occur in any line of the statement. A quote in the text then has no
    // literal to close, and searches of the same shape can share one statement text.
    in.Text = "O'BRIEN";
    for (const QString& l : CP::BuildSearch(in, false).Lines) EXPECT_FALSE(l.contains("BRIEN")) << l.toStdString();

    TQuery q(&db());
    CP::TSearchInput price;
    price.Text = "PASTEL";
    price.LineOfBusiness = "LANCHONETE";
    // The rows are 8, 8/1 and 8/2 in that order, so a single Next from the first row reaches price
    // row 1.
    CP::Atualiza(db(), q, price, {});
    q.Next(); // the price-table row of CARNE: its own barcode, name and price
    EXPECT_EQ(q.FieldByName("COD_BARRAS")->AsString(), "7890000000017");
    EXPECT_EQ(q.FieldByName("NOME_PRODUTO")->AsString(), "PASTEL - CARNE");
    EXPECT_DOUBLE_EQ(q.FieldByName("VL_VENDA")->AsFloat(), 12.5);
    // The listed name is name, size, colour and apartment number joined by one blank each. Size
    // and colour are empty here, which leaves three blanks before the number, and 7 is padded to
    // 007.
    CP::TSearchInput apto;
    apto.Text = "SUITE";
    apto.Apartments = true;
    CP::Atualiza(db(), q, apto, {});
    EXPECT_EQ(q.FieldByName("NOME_PRODUTO")->AsString(), "SUITE LUXO   007");
    EXPECT_DOUBLE_EQ(q.FieldByName("QT_ESTOQUE")->AsFloat(), 0.0);
    CP::TSearchInput computed;
    computed.Text = "LARANJA";
    CP::Atualiza(db(), q, computed, {});
    EXPECT_DOUBLE_EQ(q.FieldByName("VL_VENDA")->AsFloat(), 120.0); // cost plus its margin
}

// The word search reads the products' folded texts first: what the full comparison matches must
// still be listed, whatever the case and accents on either side, and after the texts change.
TEST_F(PriceSearch, FoldedTextsKeepEveryAccentInsensitiveMatch)
{
    // Inserted before the products because product 14 refers to this department.
    db().ExecSQL("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'AÇOUGUE')");
    const char* const rows[] = {
        "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, PROD_TIPOITEM, STATUS) "
        "VALUES (11, 31, 'Bolo do João', 'MERCADORIA PARA REVENDA', 'ATIVO')",
        "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, FABRICANTE, PROD_TIPOITEM, STATUS) "
        "VALUES (12, 32, 'DETERGENTE', 'ACAO LIMPEZA', 'MERCADORIA PARA REVENDA', 'ATIVO')",
        // A letter the folding does not know: no folded text, compared in full.
        "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, PROD_TIPOITEM, STATUS) "
        "VALUES (13, 33, 'CAFÉ SØNDER', 'MERCADORIA PARA REVENDA', 'ATIVO')",
        "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_DEPARTAMENTO, PROD_COR, PROD_TAMANHO, "
        "PROD_TIPOITEM, STATUS) "
        "VALUES (14, 34, 'PICANHA', 1, 'Vermelho-escuro', 'g', 'MERCADORIA PARA REVENDA', 'ATIVO')",
    };
    for (const char* r : rows) db().ExecSQL(QString::fromUtf8(r));

    // All the words of a search must be in one column of one product. "VERMELHO ESCURO" finds both
    // in the colour, while "açougue picanha" is split over department and name and "PICANHA G"
    // over name and size, so both list nothing.
    const struct {
        const char* text;
        const char* listed;
    } cases[] = {
        {"JOAO", "11"},
        {"joão bolo", "11"},
        {"ação", "12"},
        {"AÇÃO LIMP", "12"},
        {"cafe", "13"},
        {"SØNDER", "13"},
        {"ACOUGUE", "14"},
        {"açougue picanha", ""},
        {"VERMELHO ESCURO", "14"},
        {"vermelho-escuro", "14"},
        {"PICANHA G", ""},
        {"BOLO JOAO DETERGENTE", ""},
    };
    for (const auto& c : cases) {
        CP::TSearchInput in;
        in.Text = QString::fromUtf8(c.text);
        EXPECT_EQ(Listed(in).toStdString(), c.listed) << c.text;
    }
    // The list would be the same by either route, so the statement text is checked to see that the
    // folded texts are really used.
    CP::TSearchInput folded;
    folded.Text = "JOAO";
    EXPECT_TRUE(CP::BuildSearch(folded, false).Text().contains("PRODUTOS_BUSCA"));
    folded.Text = QString::fromUtf8("SØNDER"); // a word the folding does not know: the full comparison alone
    EXPECT_FALSE(CP::BuildSearch(folded, false).Text().contains("PRODUTOS_BUSCA"));

    // The folded texts follow the products and their department.
    db().ExecSQL(QString::fromUtf8("UPDATE PRODUTOS SET NOME_PRODUTO = 'PÃO DE QUEIJO' WHERE COD_PRODUTO = 11"));
    // Product 14 itself is not updated, only the department it points to, and its folded text must
    // still change.
    db().ExecSQL(QString::fromUtf8("UPDATE DEPARTAMENTOS SET DEPARTAMENTO = 'PADARIA' WHERE COD_DEPARTAMENTO = 1"));
    // Each change is checked both ways: the new word finds the product and the old one no longer
    // does. A folded text that was only added to would fail on JOAO and ACOUGUE.
    for (const auto& [text, listed] :
         {std::pair{"PAO QUEIJO", "11"}, {"JOAO", ""}, {"PADARIA", "14"}, {"ACOUGUE", ""}}) {
        CP::TSearchInput in;
        in.Text = QString::fromUtf8(text);
        EXPECT_EQ(Listed(in).toStdString(), listed) << text;
    }
}

// Every accented Latin letter the program folds, in either case, finds the product that holds
// its capital; and the database's folding gives what its accent-insensitive collation compares.
TEST_F(PriceSearch, FoldingAgreesWithTheServersCollation)
{
    QString name, model;
    QList<QChar> letters;
    // Covers the accented letters of Latin-1 and Latin Extended-A. Only capitals are collected,
    // which also skips signs such as the multiplication sign; the lower case is derived when
    // searching.
    for (char16_t u = 0xc0; u <= 0x17f; ++u) {
        const QChar c(u);
        if (!c.isUpper()) continue;
        const QString folded =
            db().QueryValue("select udf_FoldBusca(cast(? as varchar(1))) from RDB$DATABASE", {QString(c)}).toString();
        if (folded.isEmpty()) continue; // left to the full comparison
        // The letter and its folding must be equal to the collation. If they were not, the folded
        // texts could miss a product that the full comparison matches.
        EXPECT_EQ(db().QueryValue("select 1 from RDB$DATABASE where cast(? as varchar(1)) collate unicode_ci_ai = ?",
                                  {QString(c), folded})
                      .toInt(),
                  1)
            << int(u);
        // The Z makes a two-letter word, since a single letter would be searched as a prefix. Each
        // word takes three characters, so the name stops at 141, after 47 words, and the remaining
        // letters go to the second column.
        letters << c;
        (name.size() < 140 ? name : model) += QStringLiteral("Z") + c + QLatin1Char(' ');
    }
    // If the folding returned nothing, every letter would be skipped and the loops below would
    // pass without testing anything. More than 47 letters also means that both columns are filled.
    ASSERT_GT(letters.size(), 60);
    db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, NOME_VULGAR, PROD_TIPOITEM, STATUS) "
                 "VALUES (11, 31, ?, ?, 'MERCADORIA PARA REVENDA', 'ATIVO')",
                 {name, model});
    // One unknown letter leaves a product without folded text, and it would then be found by the
    // full comparison. This makes sure that the searches below test the folding.
    EXPECT_FALSE(db().QueryValue("select BUSCA from PRODUTOS_BUSCA where COD_PRODUTO = 11").isNull());
    // Both cases of each letter are typed, "ZÇ" and "Zç" for example, against a product that holds
    // the capital only. The message gives the character's number, as the letter itself may not
    // print well.
    for (const QChar c : letters)
        for (const QChar typed : {c, c.toLower()}) {
            CP::TSearchInput in;
            in.Text = QStringLiteral("Z") + typed;
            EXPECT_EQ(Listed(in).toStdString(), "11") << int(typed.unicode());
        }
}

} // namespace

namespace {

// The name-ordered search sorts the names kept beside the folded texts: over more rows than one
// fetch, with equal names, and after each column of the listed name (name, size, colour,
// apartment) or the key changed, it lists what a sort of the products themselves lists.
TEST_F(PriceSearch, NameOrderFollowsTheProductsOverManyRows)
{
    // Inserts keys 1001 to 1300 in one call. The number in the name repeats after 101 rows, so
    // 1002 and 1103 are both "ZETA 74" and only the key can order them. The MOD conditions scatter
    // accents, sizes, colours and apartment numbers, and make every 13th row an apartment.
    db().ExecDirect(QStringLiteral(
        "EXECUTE BLOCK AS\n"
        "DECLARE I INTEGER = 1;\n"
        "BEGIN\n"
        "  WHILE (I <= 300) DO\n"
        "  BEGIN\n"
        "    INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, PROD_TAMANHO, PROD_COR, PROD_APTO, "
        "PROD_TIPOITEM, STATUS)\n"
        "    VALUES (1000 + :I, 1000 + :I, 'ZETA ' || IIF(MOD(:I, 7) = 0, 'Ú', '') || MOD(:I * 37, 101),\n"
        "            IIF(MOD(:I, 3) = 0, 'G', NULL), IIF(MOD(:I, 5) = 0, 'AZUL', NULL), IIF(MOD(:I, 11) = 0, MOD(:I, "
        "4), NULL),\n"
        "            IIF(MOD(:I, 13) = 0, 'APARTAMENTO', 'MERCADORIA PARA REVENDA'), 'ATIVO');\n"
        "    I = I + 1;\n"
        "  END\n"
        "END"));
    // The reference list is sorted from PRODUTOS alone and doesn't touch the stored names. The
    // inner select orders the rows before list() joins them, the name is cut to 150 characters,
    // and the key decides between equal names. %1 takes the type condition.
    const QString expected =
        QStringLiteral("select list(COD_PRODUTO, ',') from (select first 100000 p.COD_PRODUTO from PRODUTOS p "
                       "where p.NOME_PRODUTO starting with 'ZETA' and p.PROD_TIPOITEM %1 order by "
                       "cast(substring(p.NOME_PRODUTO || ' ' || coalesce(p.PROD_TAMANHO, '') || ' ' || "
                       "coalesce(p.PROD_COR, '') || ' ' || "
                       "coalesce(lpad(cast(p.PROD_APTO as varchar(11)), 3, '0'), '') from 1 for 150) as varchar(150)), "
                       "p.COD_PRODUTO)");
    // The changes accumulate. The empty one checks the rows as inserted, and each later one
    // touches one part of the name or, at the end, the key, so a failure tells which column's
    // change was not followed.
    const char* const changes[] = {
        "",
        "UPDATE PRODUTOS SET NOME_PRODUTO = 'ZETA 0' WHERE COD_PRODUTO = 1250",
        "UPDATE PRODUTOS SET PROD_TAMANHO = 'A' WHERE COD_PRODUTO BETWEEN 1010 AND 1030",
        "UPDATE PRODUTOS SET PROD_COR = 'ÇÃO' WHERE COD_PRODUTO BETWEEN 1100 AND 1140",
        "UPDATE PRODUTOS SET PROD_APTO = 9 WHERE MOD(COD_PRODUTO, 4) = 1",
        "UPDATE PRODUTOS SET COD_PRODUTO = 999 WHERE COD_PRODUTO = 1001",
    };
    for (const char* change : changes) {
        if (*change) db().ExecSQL(QString::fromUtf8(change));
        for (const bool apartments : {false, true}) {
            CP::TSearchInput in;
            in.Text = QStringLiteral("ZETA");
            in.Apartments = apartments;
            // Must select the same types as the input does: resale is on by default, and the
            // apartments join it when their flag is set.
            const QString types = apartments ? QStringLiteral("in ('APARTAMENTO', 'MERCADORIA PARA REVENDA')")
                                             : QStringLiteral("= 'MERCADORIA PARA REVENDA'");
            EXPECT_EQ(Listed(in).toStdString(), db().QueryValue(expected.arg(types)).toString().toStdString())
                << change << (apartments ? " (apartments)" : "");
        }
    }
}

} // namespace

namespace {

// busca.txt holds the last search's statement, whether the file held it already, held another
// one, or held other bytes of the same length.
TEST_F(PriceSearch, StatementFileHoldsTheLastSearch)
{
    // A data root of its own: the other searches, run in parallel, write the same file.
    QTemporaryDir home;
    // Checked before the variable is changed, so a failure here leaves the environment as it was.
    ASSERT_TRUE(home.isValid());
    const QByteArray before = qgetenv("MIRAV_HOME");
    qputenv("MIRAV_HOME", home.path().toUtf8());
    // A destructor puts the variable back even when an ASSERT leaves the test early. It is
    // declared after the directory, so it runs first and the variable no longer points to the
    // folder when that is removed.
    struct TRestore {
        QByteArray value;
        // An unset variable reads as empty, so empty is turned back into unset.
        ~TRestore() { value.isEmpty() ? qunsetenv("MIRAV_HOME") : qputenv("MIRAV_HOME", value); }
    } restore{before};
    // Mapped only after the variable is set, so the path lies under the temporary root.
    const QString path = win::MapPath(QStringLiteral("c:\\rivurudi\\busca.txt"));
    // A file that can't be opened reads as empty, which fails the comparison because the expected
    // texts end in a line break.
    auto held = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    CP::TSearchInput words, code;
    words.Text = QStringLiteral("POLO CAMISA");
    code.CodeFieldActive = true;
    code.Code = QStringLiteral("12");
    const QString wordsText = CP::BuildSearch(words, false).Text() + QLatin1Char('\n');
    const QString codeText = CP::BuildSearch(code, false).Text() + QLatin1Char('\n');
    // With equal texts the switch from one search to the other would prove nothing.
    ASSERT_NE(wordsText, codeText);
    // The sequence covers a first write, a repeat of the same statement, a change to another and a
    // change back. Pointers are used so that the input's address selects the expected text.
    for (const CP::TSearchInput* in : {&words, &words, &code, &words}) {
        CP::WriteStatementFile(CP::BuildSearch(*in, false));
        EXPECT_EQ(held(), in == &words ? wordsText : codeText);
    }
    {
        // The inner block closes the file, and with that flushes it, before the next write looks
        // at it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The length is counted in UTF-8 bytes, as on disk. A comparison of sizes alone would take
        // this file for the right one and leave the x's in place.
        f.write(QByteArray(wordsText.toUtf8().size(), 'x'));
    }
    CP::WriteStatementFile(CP::BuildSearch(words, false));
    EXPECT_EQ(held(), wordsText);
}

} // namespace
