// The product lookup by code in each of its modes, on a real database: which product a scanned or
// typed code names and by what, including the scale labels and the retries the modes differ in.

#include "catalog/ProductByCode.h"
#include "tests/core/CoreFixture.h"

#include <gtest/gtest.h>

namespace {

using ProductByCode::TMatchedBy;
using ProductByCode::TMode;

class ProductLookupByCode : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 1 arroz with a barcode; 2 queijo sold by weight, internal code 123, barcode 2000123 (the
        // first seven digits of its label); 3 refrigerante with a box barcode; a price table's
        // barcode of arroz; 5 inactive; 6 a unit product whose barcode is a label's first seven
        // digits and 7 one whose barcode is the whole label; 8 weighed, barcode by the zero-right rule.
        const char* rows[] = {
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, UNIDADE, STATUS) VALUES (1, 1, "
            "'ARROZ', '7891000000011', 'UN', 'ATIVO')",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, UNIDADE, STATUS) VALUES (2, 123, "
            "'QUEIJO', '2000123', 'KG', 'ATIVO')",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, COD_BARRAS_CAIXA, UNIDADE, STATUS) "
            "VALUES "
            "(3, 3, 'REFRIGERANTE', '7891000000028', '17891000000025', 'UN', 'ATIVO')",
            "INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR, PRECO_BARRAS) VALUES (9, "
            "1, 'FARDO', 60, '2000777')",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, UNIDADE, STATUS) VALUES (5, 5, "
            "'FEIJAO', '7891000000042', 'UN', 'INATIVO')",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, UNIDADE, STATUS) VALUES (6, 6, "
            "'VASO', '2000456', 'UN', 'ATIVO')",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, UNIDADE, STATUS) VALUES (7, 7, "
            "'ETIQUETA', '2000456012345', 'UN', 'ATIVO')",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, UNIDADE, STATUS) VALUES (8, 8, "
            "'MORTADELA', '020001', 'KG', 'ATIVO')",
        };
        for (const char* r : rows) st.Exec(QString::fromUtf8(r));
        market.LineOfBusiness = "MERCADO";
    }
    TDatabase& db() { return *st.db->Database(); }

    TStation st;
    ProductByCode::TLabelRule market;
};

TEST_F(ProductLookupByCode, EachModeFindsTheProductItsCallerSells)
{
    ProductByCode::TLabelRule zeroRight = market;
    zeroRight.ZeroRight = true;
    const ProductByCode::TLabelRule none;
    const struct {
        const char* name;
        const char* code;
        TMode mode;
        ProductByCode::TLabelRule rule;
        int product;
        TMatchedBy by;
    } cases[] = {
        {"sale: barcode", "7891000000011", TMode::Sale, market, 1, TMatchedBy::Barcode},
        {"sale: internal code", "123", TMode::Sale, market, 2, TMatchedBy::Code},
        {"sale: scale label by internal code", "2000123010003", TMode::Sale, market, 2, TMatchedBy::Label},
        {"sale: no label outside a weighing business", "2000123010003", TMode::Sale, none, 0, TMatchedBy::None},
        {"sale: box barcode", "17891000000025", TMode::Sale, market, 3, TMatchedBy::BoxBarcode},
        {"sale: price table barcode", "2000777", TMode::Sale, market, 1, TMatchedBy::PriceBarcode},
        {"sale: unknown", "999999", TMode::Sale, market, 0, TMatchedBy::None},
        // The counter's rule: over nine characters a code is no internal code, and a label names
        // only a product sold by weight (6 is a unit product).
        {"sale: ten digits are no internal code", "0000001230", TMode::Sale, market, 0, TMatchedBy::None},
        {"sale: no label of a unit product", "2000006010003", TMode::Sale, market, 0, TMatchedBy::None},
        {"preview: no scale label", "2000123010003", TMode::Preview, market, 0, TMatchedBy::None},
        // The kiosk: a market's label is the barcode of its first seven digits among weighed products...
        {"price check: label", "2000123010003", TMode::PriceCheck, market, 2, TMatchedBy::Label},
        {"price check: zero right", "2000120010003", TMode::PriceCheck, zeroRight, 8, TMatchedBy::Label},
        {"price check: without zero right", "2000120010003", TMode::PriceCheck, market, 0, TMatchedBy::None},
        // ...a unit product's label is tried whole as a barcode.
        {"price check: full label retry", "2000456012345", TMode::PriceCheck, market, 7, TMatchedBy::Barcode},
        {"price check: inactive", "7891000000042", TMode::PriceCheck, market, 0, TMatchedBy::None},
        {"price check: internal code", "3", TMode::PriceCheck, market, 3, TMatchedBy::Code},
        {"price check: box barcode", "17891000000025", TMode::PriceCheck, market, 3, TMatchedBy::BoxBarcode},
        {"weighed label: product", "002000123010003", TMode::WeighedLabel, none, 2, TMatchedBy::Label},
        {"weighed label: price table", "2000777010003", TMode::WeighedLabel, none, 1, TMatchedBy::PriceBarcode},
        {"weighed label: not a label", "7891000000011", TMode::WeighedLabel, none, 0, TMatchedBy::None},
        {"barcode only", "123", TMode::Barcode, market, 0, TMatchedBy::None},
        {"barcode", " 7891000000028 ", TMode::Barcode, market, 3, TMatchedBy::Barcode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProductByCode::TMatch m = ProductByCode::Find(db(), c.code, c.mode, c.rule);
        EXPECT_EQ(m.Product, c.product);
        EXPECT_EQ(m.By, c.by);
    }
    EXPECT_EQ(ProductByCode::Find(db(), "2000777010003", TMode::WeighedLabel).PriceTable, 9);
    EXPECT_DOUBLE_EQ(ProductByCode::Find(db(), "2000123010003", TMode::Sale, market).LabelAmount, 1000);
    // Every product a code may name: the barcode's and the internal code's.
    st.Exec("UPDATE PRODUTOS SET COD_BARRAS = '3' WHERE COD_PRODUTO = 1");
    EXPECT_EQ(ProductByCode::FindEvery(db(), "3"), (QList<int>{1, 3}));
    EXPECT_TRUE(ProductByCode::FindEvery(db(), "").isEmpty());
}

} // namespace
