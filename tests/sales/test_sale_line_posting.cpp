// Posting point-of-sale lines without any screen, on a real database: each kind of line with the
// stored row, the sale's totals and the stock after it; the refusals with the screen's texts; a
// kit all or nothing; and a fault forced on the stock update that leaves nothing half-written.

#include "platform/data/DBTables.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentDraft.h"
#include "sales/SaleLines.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/LinesFollowTheCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace {

class SaleLinePosting : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'MERCADO', COD_CFOP = '5.102'");
        // 1 arroz 12,50; 2 queijo weighed at 40,00 a kilo, internal code 123; 3 refrigerante
        // sold by the box of 6 at 30,00; 4 a kit of two arroz and one refrigerante; 5 inactive.
        const char* products[] = {
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, COD_BARRAS, UNIDADE) "
            "VALUES "
            "(1, 1, 'ARROZ', 12.5, 100, '7891000000011', 'UN')",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, UNIDADE) VALUES (2, 123, "
            "'QUEIJO', 40, 10, 'KG')",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, COD_BARRAS, "
            "COD_BARRAS_CAIXA, PROD_QT_ATACADO, "
            "PROD_VLVENDA_ATACADO) VALUES (3, 3, 'REFRIGERANTE', 6, 60, '7891000000028', '17891000000025', 6, 30)",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, COD_BARRAS, PROD_TIPOITEM) "
            "VALUES "
            "(4, 4, 'CESTA', 50, 0, '7891000000035', 'KIT')",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, COD_BARRAS) VALUES "
            "(5, 5, 'FEIJAO', 8, 10, '7891000000042')",
        };
        for (const char* p : products) st.Exec(p);
        st.Exec("UPDATE PRODUTOS SET STATUS = IIF(COD_PRODUTO = 5, 'INATIVO', 'ATIVO')");
        st.Exec(
            "INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_VL_UNIT, KIT_QTDE) VALUES (4, 1, 1, 11, 2)");
        st.Exec(
            "INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_VL_UNIT, KIT_QTDE) VALUES (4, 2, 3, 5, 1)");
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_BRUTO, TOT_ITENS, DESCONTO_PRODUTOS, TOTAL_LIQUIDO, "
                "NOTA_TOTALCANCELADO) "
                "VALUES (10, 77, 0, 0, 0, 0, 0)");
        settings = SaleLines::TSaleSettings::Read(db(), false);
        station.UserCode = 5;
    }
    TDatabase& db() { return *st.db->Database(); }
    double Stock(int product)
    {
        return st.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = ?", {product}).toDouble();
    }
    double Total() { return st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 10").toDouble(); }
    int Lines() { return st.Value("SELECT COUNT(*) FROM VENDAITEM").toInt(); }
    SaleLines::TLineResult Add(const QString& code, double quantity = 1)
    {
        SaleLines::TLineRequest r;
        r.Sale = 10;
        r.Code = code;
        r.Quantity = quantity;
        return SaleLines::AddLine(db(), r, settings, station);
    }

    TStation st;
    SaleLines::TSaleSettings settings;
    SaleLines::TStationContext station;
};

TEST_F(SaleLinePosting, EachKindOfLineIsStoredWithTheSaleTotalsAndTheStock)
{
    const struct {
        const char* name;
        const char* code;
        double quantity;
        int product;
        double qtde, unit, sold;
        int stockProduct;
        double stockAfter;
    } cases[] = {
        {"plain barcode", "7891000000011", 2, 1, 2, 12.5, 25, 1, 98},
        {"internal code", "1", 3, 1, 3, 12.5, 37.5, 1, 95},
        // 2 + 000123 + price 01000 cents + check digit: 10,00 of cheese at 40,00 is 0,25 kg.
        {"scale label by price", "2000123010003", 1, 2, 0.25, 40, 10, 2, 9.75},
        {"box barcode times its pack", "17891000000025", 2, 3, 12, 5, 60, 3, 48},
    };
    double total = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SaleLines::TLineResult r = Add(c.code, c.quantity);
        ASSERT_TRUE(r.Stored()) << r.Message.toStdString();
        ASSERT_EQ(r.Lines.size(), 1);
        const SaleLines::TStoredLine& l = r.Lines.first();
        EXPECT_EQ(l.Product, c.product);
        EXPECT_DOUBLE_EQ(l.Qtde, c.qtde);
        EXPECT_DOUBLE_EQ(l.VlUnit, c.unit);
        EXPECT_EQ(l.VlVendido, rtl::Currency(c.sold));
        EXPECT_DOUBLE_EQ(st.Value("SELECT VL_VENDIDO FROM VENDAITEM WHERE COD_VENDAITEM = ?", {l.Item}).toDouble(),
                         c.sold);
        EXPECT_EQ(st.Value("SELECT NOTA_FISCAL FROM VENDAITEM WHERE COD_VENDAITEM = ?", {l.Item}).toInt(), 10);
        total += c.sold;
        EXPECT_EQ(r.Totals.TotalLiquido, rtl::Currency(total));
        EXPECT_DOUBLE_EQ(Total(), total);
        EXPECT_DOUBLE_EQ(Stock(c.stockProduct), c.stockAfter);
    }
    EXPECT_EQ(st.Value("SELECT PROD_TIPOLOG FROM PRODUTOS WHERE COD_PRODUTO = 1").toString(), "VENDA PDV 77");

    // A weighed label in grams on a station whose scale prints the weight.
    settings.WeightLabel = true;
    const SaleLines::TLineResult w = Add("2000123005000");
    ASSERT_TRUE(w.Stored());
    EXPECT_DOUBLE_EQ(w.Lines.first().Qtde, 0.5);
    EXPECT_EQ(w.Lines.first().VlVendido, rtl::Currency(20));

    // Cancelled: the totals drop by the line and its stock goes back.
    const int item = Add("1").Lines.first().Item;
    const SaleLines::TLineResult c = SaleLines::CancelLine(db(), 10, item, "ERRO", settings, station);
    ASSERT_TRUE(c.Stored());
    EXPECT_DOUBLE_EQ(Total(), total + 20);
    EXPECT_DOUBLE_EQ(st.Value("SELECT NOTA_TOTALCANCELADO FROM VENDA WHERE NOTA_FISCAL = 10").toDouble(), -12.5);
    EXPECT_DOUBLE_EQ(Stock(1), 95);
    EXPECT_FALSE(SaleLines::CancelLine(db(), 10, c.Lines.first().Item, "", settings, station).Stored());
    EXPECT_DOUBLE_EQ(Stock(1), 95);
}

TEST_F(SaleLinePosting, ARefusalWritesNothingAndCarriesTheScreensText)
{
    auto request = [](const QString& code, double quantity) {
        SaleLines::TLineRequest r;
        r.Sale = 10;
        r.Code = code;
        r.Quantity = quantity;
        return r;
    };
    SaleLines::TLineRequest overLimit = request("1", 2);
    overLimit.CreditLimit = rtl::Currency(20);
    const struct {
        const char* name;
        SaleLines::TLineRequest request;
        SaleLines::TRefusal kind;
        const char* text;
    } cases[] = {
        {"not found", request("999999", 1), SaleLines::TRefusal::NotFound, "PRODUTO NÃO CADASTRADO"},
        {"inactive", request("7891000000042", 1), SaleLines::TRefusal::NotFound, "PRODUTO NÃO CADASTRADO"},
        {"bad quantity", request("1", 0), SaleLines::TRefusal::BadQuantity, "Quantidade inválida!"},
        {"negative quantity", request("1", -2), SaleLines::TRefusal::BadQuantity, "Quantidade inválida!"},
        {"over the credit limit", overLimit, SaleLines::TRefusal::CreditLimit,
         "Limite Excedido! Deseja digitar a senha de um administrador?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SaleLines::TLineResult r = SaleLines::AddLine(db(), c.request, settings, station);
        EXPECT_EQ(r.Refusal, c.kind);
        EXPECT_EQ(r.Message, QString::fromUtf8(c.text));
        EXPECT_EQ(Lines(), 0);
        EXPECT_DOUBLE_EQ(Total(), 0);
        EXPECT_DOUBLE_EQ(Stock(1), 100);
    }
    overLimit.CreditOverridden = true;
    EXPECT_TRUE(SaleLines::AddLine(db(), overLimit, settings, station).Stored());
}

TEST_F(SaleLinePosting, AKitIsStoredWholeOrNotAtAll)
{
    const SaleLines::TLineResult k = Add("7891000000035", 2);
    ASSERT_EQ(k.Refusal, SaleLines::TRefusal::Kit);
    EXPECT_EQ(Lines(), 0);
    const SaleLines::TLineResult r = SaleLines::ExpandKit(db(), 10, k.KitProduct, k.KitQuantity, settings, station);
    ASSERT_TRUE(r.Stored()) << r.Message.toStdString();
    ASSERT_EQ(r.Lines.size(), 2);
    EXPECT_DOUBLE_EQ(r.Lines[0].Qtde, 4);
    EXPECT_DOUBLE_EQ(r.Lines[0].VlUnit, 11);
    EXPECT_DOUBLE_EQ(r.Lines[1].Qtde, 2);
    EXPECT_DOUBLE_EQ(Total(), 54);
    EXPECT_DOUBLE_EQ(Stock(1), 96);
    EXPECT_DOUBLE_EQ(Stock(3), 58);

    // A component that cannot be sold any more: nothing of the kit, and the screen's text.
    st.Exec("UPDATE PRODUTOS SET STATUS = 'INATIVO' WHERE COD_PRODUTO = 3");
    const SaleLines::TLineResult gone = SaleLines::ExpandKit(db(), 10, 4, 1, settings, station);
    EXPECT_FALSE(gone.Stored());
    EXPECT_EQ(gone.Message,
              QString::fromUtf8(
                  "Kit não lançado! O componente 3 - REFRIGERANTE não pode ser vendido: PRODUTO NÃO CADASTRADO"));
    EXPECT_EQ(Lines(), 2);
    EXPECT_DOUBLE_EQ(Total(), 54);
    EXPECT_DOUBLE_EQ(Stock(1), 96);
}

// The back office's weighed label: the product's or a price table's barcode in its first seven
// characters, the label's price at the row's sale price, the quantity to three decimals and the
// gross that quantity times the price, no promotion, the price table's row named after the product.
TEST_F(SaleLinePosting, TheBackOfficesWeighedLabelIsPricedByItsRow)
{
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, COD_BARRAS, UNIDADE, "
            "STATUS) VALUES (20, 20, 'PRESUNTO', 30, 10, '2123456', 'KG', 'ATIVO')");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, COD_BARRAS, UNIDADE, "
            "STATUS) VALUES (21, 21, 'A GRANEL', 0, 10, '2777777', 'KG', 'ATIVO')");
    st.Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR, PRECO_BARRAS) VALUES "
            "(7, 20, 'FATIADO', 20, '2654321')");
    // The counter would sell more of the label at this price; the back office sells the label.
    st.Exec("INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, PROMOCAO_INICIO, PROMOCAO_FIM, PROMOCAO_VALOR, COD_PRODUTO) "
            "VALUES (1, '2000-01-01', '2999-12-31', 25, 20)");
    std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db(), 10);
    ASSERT_TRUE(document);
    const struct {
        const char* label;
        int product; // 0: refused, no such label
        double qtde, unit;
        double gross, sold;
        const char* name;
    } cases[] = {
        {"2123456004561", 20, 0.152, 30, 4.56, 4.56, "PRESUNTO"},
        {"002123456004561", 20, 0.152, 30, 4.56, 4.56, "PRESUNTO"},
        {"2123456001000", 20, 0.033, 30, 0.99, 1, "PRESUNTO"},
        {"2654321012345", 20, 0.617, 20, 12.34, 12.34, "PRESUNTO - FATIADO"},
        {"2777777004561", 21, 1, 0, 0, 4.56, "A GRANEL"},
        {"2999999004561", 0, 0, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SaleLines::TLineRequest r;
        r.Code = c.label;
        r.Lookup = ProductByCode::TMode::WeighedLabel;
        r.QuantityAsShown = true;
        r.OwnStockRule = true;
        const SaleLines::TLinePlan plan = SaleLines::Prepare(db(), *document, r, settings, station);
        if (c.product == 0) {
            EXPECT_EQ(plan.Refusal, SaleLines::TRefusal::NotFound);
            continue;
        }
        ASSERT_FALSE(plan.Refused()) << plan.Message.toStdString();
        const SaleLines::TStoredLine& l = plan.Line;
        EXPECT_TRUE(plan.ScaleLabel);
        EXPECT_FALSE(plan.Rest);
        EXPECT_EQ(l.Product, c.product);
        EXPECT_DOUBLE_EQ(l.Qtde, c.qtde);
        EXPECT_DOUBLE_EQ(l.VlUnit, c.unit);
        EXPECT_EQ(l.VlBruto, rtl::Currency(c.gross));
        EXPECT_EQ(l.Desconto, rtl::Currency());
        EXPECT_EQ(l.VlVendido, rtl::Currency(c.sold));
        EXPECT_EQ(l.Servico, QString::fromUtf8(c.name));
        EXPECT_EQ(l.Unidade, "KG");
    }
}

// The back office's kit: its components at their kit value, the kit line's discount shared at its
// rate, held by the document and stored by a commit alike, each component taking its stock.
TEST_F(SaleLinePosting, TheBackOfficesKitSharesTheKitLinesDiscount)
{
    st.Exec("UPDATE KIT SET KIT_VL_VENDA = IIF(COD_PRODUTO = 1, 22, 5) WHERE COD_PRODUTO_KIT = 4");
    std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db(), 10);
    ASSERT_TRUE(document);
    SaleLines::TLineRequest r;
    r.Code = "7891000000035";
    r.Quantity = 2;
    r.KitPricing = SaleLines::TKitPricing::KitDiscountShared;
    r.KitGross = rtl::Currency(54);
    r.KitDiscount = rtl::Currency(5.4);
    const SaleLines::TLinePlan plan = SaleLines::Prepare(db(), *document, r, settings, station);
    ASSERT_TRUE(plan.Kit);
    // product, quantity, unit price, gross, discount, sold
    const double expected[2][6] = {{1, 4, 11, 44, 4.4, 39.6}, {3, 2, 5, 10, 1, 9}};
    auto matches = [&](const QList<SaleLines::TStoredLine>& lines) {
        ASSERT_EQ(lines.size(), 2);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const auto& e = expected[i];
            EXPECT_EQ(lines[i].Product, int(e[0]));
            EXPECT_DOUBLE_EQ(lines[i].Qtde, e[1]);
            EXPECT_DOUBLE_EQ(lines[i].VlUnit, e[2]);
            EXPECT_EQ(lines[i].VlBruto, rtl::Currency(e[3]));
            EXPECT_EQ(lines[i].Desconto, rtl::Currency(e[4]));
            EXPECT_EQ(lines[i].VlVendido, rtl::Currency(e[5]));
        }
    };
    SaleDocument::TLinesDraft draft;
    int key = 700;
    const SaleLines::TLineResult held =
        draft.Add(db(), *document, plan, SaleLines::Unasked(), settings, station, [&] { return ++key; });
    ASSERT_TRUE(held.Stored()) << held.Message.toStdString();
    matches(held.Lines);
    EXPECT_EQ(draft.NewLines().size(), 2);
    EXPECT_EQ(Lines(), 0);

    const SaleLines::TLineResult stored =
        SaleLines::Commit(db(), *document, plan, SaleLines::Unasked(), settings, station);
    ASSERT_TRUE(stored.Stored()) << stored.Message.toStdString();
    matches(stored.Lines);
    EXPECT_DOUBLE_EQ(st.Value("SELECT SUM(VL_VENDIDO) FROM VENDAITEM WHERE NOTA_FISCAL = 10").toDouble(), 48.6);
    EXPECT_DOUBLE_EQ(Total(), 48.6);
    EXPECT_DOUBLE_EQ(Stock(1), 96);
    EXPECT_DOUBLE_EQ(Stock(3), 58);
}

// Prepare prices a line without a write, Commit stores exactly what it priced, and the pair
// stores what the one-call routine stores, line by line; the document follows the stored sale.
TEST_F(SaleLinePosting, PrepareThenCommitStoresThePricedLineAsTheOneCallRoutineDoes)
{
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_BRUTO, TOT_ITENS, DESCONTO_PRODUTOS, TOTAL_LIQUIDO, "
            "NOTA_TOTALCANCELADO) "
            "VALUES (11, 78, 0, 0, 0, 0, 0)");
    std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db(), 10);
    ASSERT_TRUE(document);
    const struct {
        const char* name;
        const char* code;
        double quantity;
        double qtde, unit, gross, stock;
    } cases[] = {
        {"plain barcode", "7891000000011", 2, 2, 12.5, 25, 0},
        {"internal code", "123", 0.75, 0.75, 40, 30, 0},
        {"scale label by price", "2000123010003", 1, 0.25, 40, 10, 0},
        {"box barcode times its pack", "17891000000025", 2, 12, 5, 60, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaleLines::TLineRequest r;
        r.Code = c.code;
        r.Quantity = c.quantity;
        const int before = Lines();
        const SaleLines::TLinePlan plan = SaleLines::Prepare(db(), *document, r, settings, station);
        ASSERT_FALSE(plan.Refused()) << plan.Message.toStdString();
        EXPECT_TRUE(plan.Questions.isEmpty());
        EXPECT_EQ(Lines(), before);
        EXPECT_DOUBLE_EQ(plan.Line.Qtde, c.qtde);
        EXPECT_DOUBLE_EQ(plan.Line.VlUnit, c.unit);
        EXPECT_EQ(plan.Line.VlBruto, rtl::Currency(c.gross));
        EXPECT_DOUBLE_EQ(plan.Line.QtdeBaixar, c.stock);
        EXPECT_EQ(plan.Line.Cfop.toString(), "5.102");
        const SaleLines::TLineResult stored = SaleLines::Commit(db(), *document, plan, {}, settings, station);
        ASSERT_TRUE(stored.Stored()) << stored.Message.toStdString();
        const SaleLines::TStoredLine& l = stored.Lines.first();
        EXPECT_DOUBLE_EQ(l.VlUnit, plan.Line.VlUnit);
        EXPECT_EQ(l.VlBruto, plan.Line.VlBruto);

        SaleLines::TLineRequest once = r;
        once.Sale = 11;
        const SaleLines::TLineResult other = SaleLines::AddLine(db(), once, settings, station);
        ASSERT_TRUE(other.Stored());
        const SaleLines::TStoredLine& o = other.Lines.first();
        EXPECT_EQ(o.Product, l.Product);
        EXPECT_DOUBLE_EQ(o.Qtde, l.Qtde);
        EXPECT_DOUBLE_EQ(o.VlUnit, l.VlUnit);
        EXPECT_EQ(o.VlBruto, l.VlBruto);
        EXPECT_EQ(o.Desconto, l.Desconto);
        EXPECT_DOUBLE_EQ(o.QtdeBaixar, l.QtdeBaixar);
        EXPECT_EQ(o.Cfop, l.Cfop);
        EXPECT_EQ(other.Totals.TotalLiquido, stored.Totals.TotalLiquido);
    }
    // The document in memory is the sale as stored.
    const std::optional<SaleDocument::TSaleDocument> reloaded = SaleDocument::Load(db(), 10);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(document->Lines.size(), 4);
    EXPECT_EQ(document->StoredTotals(), reloaded->Totals());
    EXPECT_EQ(reloaded->StoredTotals(), reloaded->Totals());
    EXPECT_EQ(document->Header.CodCfop, "5.102");
    EXPECT_EQ(document->Line(reloaded->Lines.last().CodVendaitem)->VlBruto, rtl::Currency(60));
}

TEST_F(SaleLinePosting, PrepareRefusesWithTheScreensTextsAndAsksForTheCreditOverride)
{
    std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db(), 10);
    ASSERT_TRUE(document);
    auto prepare = [&](const QString& code, double quantity, std::optional<rtl::Currency> limit = {}) {
        SaleLines::TLineRequest r;
        r.Code = code;
        r.Quantity = quantity;
        r.CreditLimit = limit;
        return SaleLines::Prepare(db(), *document, r, settings, station);
    };
    const struct {
        const char* name;
        SaleLines::TLinePlan plan;
        SaleLines::TRefusal kind;
        const char* text;
    } refusals[] = {
        {"not found", prepare("999999", 1), SaleLines::TRefusal::NotFound, "PRODUTO NÃO CADASTRADO"},
        {"inactive", prepare("7891000000042", 1), SaleLines::TRefusal::NotFound, "PRODUTO NÃO CADASTRADO"},
        {"bad quantity", prepare("1", 0), SaleLines::TRefusal::BadQuantity, "Quantidade inválida!"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.plan.Refusal, c.kind);
        EXPECT_EQ(c.plan.Message, QString::fromUtf8(c.text));
        const SaleLines::TLineResult r = SaleLines::Commit(db(), *document, c.plan, {}, settings, station);
        EXPECT_EQ(r.Refusal, c.kind);
        EXPECT_EQ(r.Message, QString::fromUtf8(c.text));
    }
    EXPECT_EQ(Lines(), 0);

    // Over the limit: a question, not a refusal; unanswered, Commit refuses with the same text.
    const SaleLines::TLinePlan over = prepare("1", 2, rtl::Currency(20));
    EXPECT_FALSE(over.Refused());
    ASSERT_EQ(over.Questions.size(), 1);
    EXPECT_EQ(over.Questions[0].Kind, SaleLines::TQuestionKind::CreditOverride);
    EXPECT_EQ(over.Questions[0].Text,
              QString::fromUtf8("Limite Excedido! Deseja digitar a senha de um administrador?"));
    const SaleLines::TLineResult unanswered = SaleLines::Commit(db(), *document, over, {}, settings, station);
    EXPECT_EQ(unanswered.Refusal, SaleLines::TRefusal::CreditLimit);
    EXPECT_EQ(unanswered.Message, over.Questions[0].Text);
    EXPECT_EQ(Lines(), 0);
    SaleLines::TAnswers yes;
    yes.CreditOverridden = true;
    ASSERT_TRUE(SaleLines::Commit(db(), *document, over, yes, settings, station).Stored());
    EXPECT_EQ(document->Header.TotalLiquido, rtl::Currency(25));
    EXPECT_TRUE(prepare("1", 1, rtl::Currency(100)).Questions.isEmpty());

    // A kit: planned as such, committed as its components.
    const SaleLines::TLinePlan kit = prepare("7891000000035", 1);
    ASSERT_TRUE(kit.Kit);
    const SaleLines::TLineResult k = SaleLines::Commit(db(), *document, kit, {}, settings, station);
    ASSERT_TRUE(k.Stored()) << k.Message.toStdString();
    EXPECT_EQ(k.Lines.size(), 2);
    EXPECT_EQ(document->Lines.size(), 3);
    EXPECT_EQ(document->Header.TotalLiquido, rtl::Currency(52));
    EXPECT_DOUBLE_EQ(Total(), 52);
}

// What the cashier is refused and asked, for a caller without a screen: a product of another
// department, a stock too short (not for a kit, a return, the preview or a caller with a stock
// rule of its own), and the questions in the cashier's order; a question left unanswered stores
// nothing and carries its text.
TEST_F(SaleLinePosting, PrepareRefusesAndAsksAsTheCashierIs)
{
    st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (3, 'MERCEARIA')");
    st.Exec("UPDATE PRODUTOS SET COD_DEPARTAMENTO = 3");
    const char* products[] = {
        "(6, 6, 'BANANA', 'KG/UN', 'N', 8)",
        "(7, 7, 'CERVEJA', 'UN', 'S', 6)",
        "(8, 8, 'PIZZA', 'UN', 'N', 30)",
        "(9, 9, 'MACARRÃO ALHO', 'UN', 'N', 20)",
        "(12, 12, 'AÇAÍ PERSONALIZADO', 'UN', 'N', 15)",
    };
    for (const char* p : products)
        st.Exec(QStringLiteral("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, UNIDADE, RESTRITO, VL_VENDA, "
                               "QT_ESTOQUE, STATUS) VALUES ") +
                QString::fromUtf8(p).replace(QStringLiteral(")"), QStringLiteral(", 100, 'ATIVO')")));
    std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db(), 10);
    ASSERT_TRUE(document);
    using Q = SaleLines::TQuestionKind;
    const char* const kOther = "Favor informar apenas produtos do mesmo departamento!";
    const struct {
        const char* name;
        const char* code;
        double quantity;
        int department = 0;       // the sale's, where the company keeps one a sale
        bool noStockSale = false; // the company sells nothing it lacks
        bool returnSale = false, ownStockRule = false, preview = false;
        const char* lineOfBusiness = "MERCADO";
        std::optional<rtl::Currency> limit{};
        const char* refusal = "";
        QList<Q> questions{};
        const char* texts = ""; // the questions' texts, joined by "|"
    } cases[] = {
        {.name = "another department", .code = "1", .quantity = 1, .department = 4, .refusal = kOther},
        {.name = "a kit of another department",
         .code = "7891000000035",
         .quantity = 1,
         .department = 4,
         .refusal = kOther},
        {.name = "the same department", .code = "1", .quantity = 1, .department = 3},
        {.name = "beyond the stock",
         .code = "123",
         .quantity = 11,
         .noStockSale = true,
         .refusal = "QTDE INSUFICIENTE DE \rQUEIJO!"},
        {.name = "the whole stock", .code = "123", .quantity = 10, .noStockSale = true},
        {.name = "a return beyond the stock", .code = "123", .quantity = 11, .noStockSale = true, .returnSale = true},
        {.name = "a stock rule of its own", .code = "123", .quantity = 11, .noStockSale = true, .ownStockRule = true},
        {.name = "the preview", .code = "123", .quantity = 11, .department = 4, .noStockSale = true, .preview = true},
        {.name = "a kit with no stock", .code = "7891000000035", .quantity = 1, .noStockSale = true},
        {.name = "sold by the kilogram or the unit",
         .code = "6",
         .quantity = 1,
         .questions = {Q::TakeFromStock},
         .texts = "Baixar do estoque?"},
        {.name = "the pizza builder",
         .code = "8",
         .quantity = 1,
         .questions = {Q::PizzaBuilder},
         .texts = "Sabores Pizza"},
        {.name = "the pasta builder at a snack bar",
         .code = "9",
         .quantity = 1,
         .lineOfBusiness = "LANCHONETE",
         .questions = {Q::PastaBuilder},
         .texts = "Montar Macarrão"},
        {.name = "no pasta builder at a market", .code = "9", .quantity = 1},
        {.name = "the açaí builder", .code = "12", .quantity = 1, .questions = {Q::AcaiBuilder}, .texts = "Açaí"},
        {.name = "restricted, over the limit",
         .code = "7",
         .quantity = 2,
         .limit = rtl::Currency(10),
         .questions = {Q::Restricted, Q::CreditOverride},
         .texts = "Produto Restrito|Limite Excedido! Deseja digitar a senha de um administrador?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaleLines::TSaleSettings s = settings;
        s.DepartmentOnSale = true;
        s.NoStockSale = c.noStockSale;
        s.Label.LineOfBusiness = QString::fromUtf8(c.lineOfBusiness);
        document->Header.CodDepartamento = c.department;
        SaleLines::TLineRequest r;
        r.Code = c.code;
        r.Quantity = c.quantity;
        r.ReturnSale = c.returnSale;
        r.OwnStockRule = c.ownStockRule;
        r.CreditLimit = c.limit;
        if (c.preview) r.Lookup = ProductByCode::TMode::Preview;
        const SaleLines::TLinePlan plan = SaleLines::Prepare(db(), *document, r, s, station);
        EXPECT_EQ(plan.Message, QString::fromUtf8(c.refusal));
        QList<Q> kinds;
        QStringList texts;
        for (const SaleLines::TQuestion& q : plan.Questions) {
            kinds << q.Kind;
            texts << q.Text;
        }
        EXPECT_EQ(kinds, c.questions);
        EXPECT_EQ(texts.join(QLatin1Char('|')), QString::fromUtf8(c.texts));
        if (plan.Questions.isEmpty()) continue;
        // Unanswered: refused with the first question's text, nothing written.
        const SaleLines::TLineResult unanswered = SaleLines::Commit(db(), *document, plan, {}, s, station);
        EXPECT_FALSE(unanswered.Stored());
        EXPECT_EQ(unanswered.Message, plan.Questions.first().Text);
        EXPECT_EQ(Lines(), 0);
    }

    // Answered: "Baixar do estoque?" no takes nothing from the stock, yes one unit.
    document->Header.CodDepartamento = 0;
    for (const bool take : {false, true}) {
        SaleLines::TLineRequest r;
        r.Code = "6";
        r.Quantity = 2.5;
        const SaleLines::TLinePlan plan = SaleLines::Prepare(db(), *document, r, settings, station);
        SaleLines::TAnswers a;
        a.TakeFromStock = take;
        const SaleLines::TLineResult stored = SaleLines::Commit(db(), *document, plan, a, settings, station);
        ASSERT_TRUE(stored.Stored()) << stored.Message.toStdString();
        EXPECT_DOUBLE_EQ(stored.Lines.first().QtdeBaixar, take ? 1 : 0);
        EXPECT_DOUBLE_EQ(Stock(6), take ? 99 : 100);
    }
    SaleLines::TLineRequest r;
    r.Code = "7";
    SaleLines::TAnswers authorised;
    authorised.RestrictedAuthorised = true;
    EXPECT_TRUE(SaleLines::Commit(db(), *document, SaleLines::Prepare(db(), *document, r, settings, station),
                                  authorised, settings, station)
                    .Stored());
    EXPECT_EQ(Lines(), 3);
}

// The cashier's questions of the price come one at a time, each with its text and the refusal
// when it is left unanswered; their answers, given in the request, price the line.
TEST_F(SaleLinePosting, TheCashiersPriceQuestionsComeOneAtATimeAndTheirAnswersPriceTheLine)
{
    st.Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR) VALUES (31, 1, 'FARDO', "
            "60)");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, STATUS, UNIDADE) VALUES "
            "(6, 6, 'AVULSO', 0, 100, 'ATIVO', 'UN')");
    std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db(), 10);
    ASSERT_TRUE(document);
    using Q = SaleLines::TQuestionKind;
    using C = SaleLines::TLineRequest::TCashier;
    const struct {
        const char* name;
        const char* code;
        std::function<void(C&)> set; // what the cashier set before, and the answers given
        std::optional<Q> question{};
        const char* text = "";
        const char* refusal = ""; // Commit's, for the question left unanswered
        double qtde = 0, unit = 0, sold = 0;
        const char* servico = "";
        double shownPrice = 0; // the confirmation's proposal
        const char* shownName = "";
    } cases[] = {
        {"weighed", "123", [](C&) {}, Q::Weight, "Peso não estabilizado!", "Peso não estabilizado!"},
        {"its weight", "123", [](C& c) { c.Weight = 0.75; }, {}, "", "", 0.75, 40, 30, "QUEIJO"},
        {"the price tables", "1", [](C&) {}, Q::PriceTable, "Tabela de Preço", "PRODUTO NÃO SELECIONADO"},
        {"a row chosen",
         "1",
         [](C& c) {
             c.Chosen = C::TChosen{31, 60, "FARDO"};
         },
         {},
         "",
         "",
         1,
         60,
         60,
         "ARROZ - FARDO"},
        {"no chooser with the search's price",
         "1",
         [](C& c) {
             c.PriceTables = false;
             c.Search = std::pair{7.5, QStringLiteral("ARROZ TIPO 1")};
         },
         {},
         "",
         "",
         1,
         7.5,
         7.5,
         "ARROZ TIPO 1"},
        {"a zero price", "6", [](C&) {}, Q::Confirm, "Alterar", "VALOR NÃO INFORMADO", 0, 0, 0, "", 0, "AVULSO"},
        {"a delivery confirms the search's price", "6",
         [](C& c) {
             c.DeliveryIndex = 0;
             c.Search = std::pair{7.5, QString()};
         },
         Q::Confirm, "Alterar", "VALOR NÃO INFORMADO", 0, 0, 0, "", 7.5, "AVULSO"},
        {"confirmed",
         "6",
         [](C& c) {
             c.Confirmed = C::TConfirmed{9.9, 2, "AVULSO DA CASA", false};
         },
         {},
         "",
         "",
         2,
         9.9,
         19.8,
         "AVULSO DA CASA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaleLines::TLineRequest r;
        r.Code = c.code;
        r.Quantity = 1;
        c.set(r.Cashier.emplace());
        const SaleLines::TLinePlan plan = SaleLines::Prepare(db(), *document, r, settings, station);
        ASSERT_FALSE(plan.Refused()) << plan.Message.toStdString();
        const SaleLines::TQuestion* q = plan.PriceQuestion();
        if (c.question) {
            ASSERT_TRUE(q);
            EXPECT_EQ(q->Kind, *c.question);
            EXPECT_EQ(q->Text, QString::fromUtf8(c.text));
            EXPECT_EQ(plan.Questions.size(), 1);
            if (*c.question == Q::Confirm) {
                EXPECT_DOUBLE_EQ(plan.Confirmation.Price, c.shownPrice);
                EXPECT_EQ(plan.Confirmation.Description, QString::fromUtf8(c.shownName));
                EXPECT_TRUE(plan.Confirmation.ZeroPrice);
            }
            const SaleLines::TLineResult left = SaleLines::Commit(db(), *document, plan, {}, settings, station);
            EXPECT_EQ(left.Message, QString::fromUtf8(c.refusal));
            EXPECT_EQ(Lines(), 0);
            continue;
        }
        ASSERT_FALSE(q);
        EXPECT_DOUBLE_EQ(plan.Line.Qtde, c.qtde);
        EXPECT_DOUBLE_EQ(plan.Line.VlUnit, c.unit);
        EXPECT_EQ(plan.Line.VlVendido, rtl::Currency(c.sold));
        EXPECT_EQ(plan.Line.Servico, QString::fromUtf8(c.servico));
    }

    // "Atenção!" on an unknown code tries the same request again: once the product is there, it
    // is found and priced.
    SaleLines::TLineRequest r;
    r.Code = "7891000000998";
    r.Cashier.emplace();
    EXPECT_EQ(SaleLines::Prepare(db(), *document, r, settings, station).Message,
              QStringLiteral("PRODUTO NÃO CADASTRADO"));
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, STATUS, UNIDADE, "
            "COD_BARRAS) VALUES (13, 13, 'SAL', 2.5, 10, 'ATIVO', 'UN', '7891000000998')");
    const SaleLines::TLinePlan again = SaleLines::Prepare(db(), *document, r, settings, station);
    ASSERT_FALSE(again.Refused()) << again.Message.toStdString();
    EXPECT_EQ(again.Line.VlVendido, rtl::Currency(2.5));
}

// Over a promotion's maximum the cashier's line is a plan of two, stored together: the part
// inside the promotion and the rest at the price outside it; a half rung up again is not split.
// The line carries what the cashier's screen writes with it: the product through its container,
// the seller's commission, the tokens, the stock taken, the sale's drink mark.
TEST_F(SaleLinePosting, TheCashiersLineIsSplitOverAPromotionAndCarriesWhatTheScreenWrites)
{
    st.Exec("INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, PROMOCAO_INICIO, PROMOCAO_FIM, PROMOCAO_VALOR, COD_PRODUTO, "
            "PROMOCAO_MAXIMO) VALUES (1, CURRENT_DATE - 1, CURRENT_DATE + 1, 10, 1, 3)");
    st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_PRODUTO) VALUES (1, 'BEBIDAS', 1)");
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, PC_SERVICO, PC_PRODUTO, FUNC_STATUS) VALUES "
            "(7, 'JOAO', 10, 4, 'ATIVO')");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, STATUS, UNIDADE) VALUES "
            "(15, 15, 'GARRAFA', 0, 50, 'ATIVO', 'UN')");
    st.Exec("UPDATE PRODUTOS SET COD_VASILHAME = 15, PROD_QTREFERENCIADA = 1, PROD_FICHAS = 1.5, COD_GRUPO = 1 WHERE "
            "COD_PRODUTO = 3");
    std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db(), 10);
    ASSERT_TRUE(document);
    SaleLines::TLineRequest r;
    r.Code = "1";
    r.Quantity = 5;
    r.Cashier.emplace();
    SaleLines::TLinePlan plan = SaleLines::Prepare(db(), *document, r, settings, station);
    ASSERT_TRUE(plan.Rest);
    EXPECT_DOUBLE_EQ(plan.Line.Qtde, 3);
    EXPECT_EQ(plan.Line.VlVendido, rtl::Currency(30));
    EXPECT_DOUBLE_EQ(plan.Rest->Qtde, 2);
    EXPECT_EQ(plan.Rest->VlVendido, rtl::Currency(25));
    SaleLines::TLineResult stored = SaleLines::Commit(db(), *document, plan, {}, settings, station);
    ASSERT_TRUE(stored.Stored()) << stored.Message.toStdString();
    EXPECT_EQ(stored.Lines.size(), 2);
    EXPECT_DOUBLE_EQ(Total(), 55);
    EXPECT_DOUBLE_EQ(Stock(1), 95);
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT SUM(PC_DESCONTO) FROM VENDAITEM WHERE NOTA_FISCAL = 10 AND COD_PRODUTO = 1").toDouble(), 20);
    // A half rung up again: the promotion used up, the price outside it.
    r.Quantity = 2;
    r.Cashier->SplitHalf = true;
    plan = SaleLines::Prepare(db(), *document, r, settings, station);
    EXPECT_FALSE(plan.Rest);
    EXPECT_EQ(plan.Line.VlVendido, rtl::Currency(25));

    // The soda through its bottle, sold by a seller, in a sale not marked yet.
    r = {};
    r.Code = "7891000000028";
    r.Quantity = 2;
    r.Cashier.emplace().Seller = 7;
    plan = SaleLines::Prepare(db(), *document, r, settings, station);
    ASSERT_FALSE(plan.Refused()) << plan.Message.toStdString();
    EXPECT_TRUE(plan.Drink);
    stored = SaleLines::Commit(db(), *document, plan, {}, settings, station);
    ASSERT_TRUE(stored.Stored()) << stored.Message.toStdString();
    auto column = [&](const char* c) {
        return st.Value(QStringLiteral("SELECT %1 FROM VENDAITEM WHERE COD_VENDAITEM = ?").arg(c),
                        {stored.Lines.first().Item});
    };
    EXPECT_EQ(column("COD_PRODUTO").toInt(), 15);
    EXPECT_EQ(column("COD_PRODUTO2").toInt(), 3);
    EXPECT_DOUBLE_EQ(column("QTDE_BAIXAR").toDouble(), 2);
    EXPECT_DOUBLE_EQ(column("PC_COMISSAO").toDouble(), 4);
    EXPECT_EQ(column("COD_FUNCIONARIO").toInt(), 7);
    EXPECT_DOUBLE_EQ(column("FICHAS").toDouble(), 3);
    EXPECT_DOUBLE_EQ(column("PC_COMISSAO_BONUS").toDouble(), 250);
    EXPECT_DOUBLE_EQ(Stock(15), 48);
    EXPECT_DOUBLE_EQ(Stock(3), 60);
    EXPECT_EQ(st.Value("SELECT VENDA_BEBIDA FROM VENDA WHERE NOTA_FISCAL = 10").toString(), "S");
}

// A kit rung up by the cashier: its plan committed as its components, which add to the sale what
// the kit's total said before (the figure the customer's credit is asked for), in the document as
// in the database; a return's components put their stock back; a component that cannot be sold
// leaves nothing of the kit, in the document or the database.
TEST_F(SaleLinePosting, AKitsPlanIsCommittedAsItsComponentsForWhatItsTotalSaid)
{
    // 6: three arroz at 3,335 and one refrigerante at 2,999, each component's total to the cent.
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, PROD_TIPOITEM, STATUS) "
            "VALUES (6, 6, 'CESTA MIUDA', 13, 0, 'KIT', 'ATIVO')");
    st.Exec("INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_VL_UNIT, KIT_QTDE) VALUES "
            "(6, 1, 1, 3.335, 3)");
    st.Exec("INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_VL_UNIT, KIT_QTDE) VALUES "
            "(6, 2, 3, 2.999, 1)");
    std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db(), 10);
    ASSERT_TRUE(document);
    const struct {
        const char* name;
        const char* code;
        double kits;
        bool returnSale;
        std::optional<double> total; // none: refused
        double arroz, refrigerante;  // the stock moved
    } cases[] = {
        {"one basket", "4", 1, false, 27, -2, -1},
        {"two baskets", "4", 2, false, 54, -4, -2},
        {"components' totals to the cent", "6", 1, false, 13.01, -3, -1},
        {"three of them", "6", 3, false, 39.02, -9, -3},
        {"a basket given back", "4", 1, true, 27, 2, 1},
        {"a component no longer sold", "4", 1, false, std::nullopt, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.total) st.Exec("UPDATE PRODUTOS SET STATUS = 'INATIVO' WHERE COD_PRODUTO = 3");
        SaleLines::TLineRequest r;
        r.Code = c.code;
        r.Quantity = c.kits;
        r.ReturnSale = c.returnSale;
        r.Cashier.emplace();
        const SaleLines::TLinePlan plan = SaleLines::Prepare(db(), *document, r, settings, station);
        ASSERT_TRUE(plan.Kit);
        ASSERT_TRUE(plan.Questions.isEmpty());
        const rtl::Currency said = SaleLines::KitTotal(db(), plan.Product.Key, plan.KitQuantity, settings);
        const double before = Total(), arroz = Stock(1), refrigerante = Stock(3);
        const qsizetype lines = document->Lines.size();
        const SaleLines::TLineResult stored = SaleLines::Commit(db(), *document, plan, {}, settings, station);
        EXPECT_DOUBLE_EQ(Stock(1) - arroz, c.arroz);
        EXPECT_DOUBLE_EQ(Stock(3) - refrigerante, c.refrigerante);
        EXPECT_EQ(document->Header.TotalLiquido, rtl::Currency(Total()));
        if (!c.total) {
            EXPECT_EQ(stored.Message, QString::fromUtf8("Kit não lançado! O componente 3 - REFRIGERANTE não pode ser "
                                                        "vendido: PRODUTO NÃO CADASTRADO"));
            EXPECT_DOUBLE_EQ(Total(), before);
            EXPECT_EQ(document->Lines.size(), lines);
            continue;
        }
        ASSERT_TRUE(stored.Stored()) << stored.Message.toStdString();
        EXPECT_EQ(said, rtl::Currency(*c.total));
        EXPECT_EQ(rtl::Currency(Total()) - rtl::Currency(before), said);
        rtl::Currency components;
        for (const SaleLines::TStoredLine& l : stored.Lines) components += l.VlVendido;
        EXPECT_EQ(components, said);
        EXPECT_EQ(document->Lines.size(), lines + stored.Lines.size());
    }
}

// A cashier's line over its promotion's maximum, committed through the routine: the part still
// inside the promotion at its price and the rest at the list price, both or neither. What the sale
// already holds counts against the maximum, and the stock is checked for the whole line, not for
// the part inside alone.
TEST_F(SaleLinePosting, ALineOverItsPromotionsMaximumIsCommittedAsItsTwoPartsOrNeither)
{
    // 7 leite at 5,00 with a stock of 4; both promotions with a maximum of 3.
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, STATUS, UNIDADE) VALUES "
            "(7, 7, 'LEITE', 5, 4, 'ATIVO', 'UN')");
    st.Exec("INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, PROMOCAO_INICIO, PROMOCAO_FIM, PROMOCAO_VALOR, COD_PRODUTO, "
            "PROMOCAO_MAXIMO) VALUES (1, '2026-03-01', '2026-03-31', 10, 1, 3)");
    st.Exec("INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, PROMOCAO_INICIO, PROMOCAO_FIM, PROMOCAO_VALOR, COD_PRODUTO, "
            "PROMOCAO_MAXIMO) VALUES (2, '2026-03-01', '2026-03-31', 4, 7, 3)");
    const QDateTime day(QDate(2026, 3, 10), QTime(10, 0));
    std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db(), 10);
    ASSERT_TRUE(document);
    struct TPart {
        double qtde, sold;
    };
    const struct {
        const char* name;
        const char* code;
        int product;
        double quantity;
        bool noStockSale;
        std::optional<TPart> inside, rest; // no inside part: refused
    } cases[] = {
        {"within the maximum", "1", 1, 2, false, TPart{2, 20}, std::nullopt},
        {"over it, two already sold", "1", 1, 3, false, TPart{1, 10}, TPart{2, 25}},
        {"the maximum used up", "1", 1, 2, false, TPart{2, 25}, std::nullopt},
        {"the whole line over the stock", "7", 7, 5, true, std::nullopt, std::nullopt},
        {"split within the stock", "7", 7, 4, true, TPart{3, 12}, TPart{1, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaleLines::TSaleSettings s = settings;
        s.NoStockSale = c.noStockSale;
        SaleLines::TLineRequest r;
        r.Code = c.code;
        r.Quantity = c.quantity;
        r.Start = day;
        r.Cashier.emplace();
        const double total = Total(), stock = Stock(c.product);
        const qsizetype lines = document->Lines.size();
        const SaleLines::TLinePlan plan = SaleLines::Prepare(db(), *document, r, s, station);
        const SaleLines::TLineResult stored = SaleLines::Commit(db(), *document, plan, {}, s, station);
        EXPECT_EQ(document->Header.TotalLiquido, rtl::Currency(Total()));
        if (!c.inside) {
            EXPECT_EQ(plan.Refusal, SaleLines::TRefusal::Stock);
            EXPECT_EQ(stored.Message, SaleLines::StockMessage("LEITE"));
            EXPECT_DOUBLE_EQ(Total(), total);
            EXPECT_DOUBLE_EQ(Stock(c.product), stock);
            EXPECT_EQ(document->Lines.size(), lines);
            continue;
        }
        ASSERT_TRUE(stored.Stored()) << stored.Message.toStdString();
        ASSERT_EQ(stored.Lines.size(), c.rest ? 2 : 1);
        EXPECT_DOUBLE_EQ(stored.Lines[0].Qtde, c.inside->qtde);
        EXPECT_EQ(stored.Lines[0].VlVendido, rtl::Currency(c.inside->sold));
        if (c.rest) {
            EXPECT_DOUBLE_EQ(stored.Lines[1].Qtde, c.rest->qtde);
            EXPECT_EQ(stored.Lines[1].VlVendido, rtl::Currency(c.rest->sold));
        }
        const double sold = c.inside->sold + (c.rest ? c.rest->sold : 0);
        EXPECT_DOUBLE_EQ(Total() - total, sold);
        EXPECT_DOUBLE_EQ(stock - Stock(c.product), c.quantity);
        EXPECT_EQ(document->Lines.size(), lines + stored.Lines.size());
    }
}

TEST_F(SaleLinePosting, AFaultOnTheStockUpdateLeavesNoLineAndTheTotalsAndStockAsBefore)
{
    ASSERT_TRUE(Add("1").Stored());
    st.Exec("CREATE EXCEPTION E_FALHA_FORCADA 'falha forçada'");
    st.Exec(
        "CREATE TRIGGER T_FALHA FOR PRODUTOS ACTIVE BEFORE UPDATE POSITION 90 AS BEGIN EXCEPTION E_FALHA_FORCADA; END");
    EXPECT_ANY_THROW(Add("1", 3));
    EXPECT_ANY_THROW(SaleLines::PostLosses(db(), 10, {"1", "3"}, 8, settings, station));
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(Lines(), 1);
    EXPECT_DOUBLE_EQ(Total(), 12.5);
    EXPECT_DOUBLE_EQ(Stock(1), 99);
    EXPECT_TRUE(st.Value("SELECT CONFERENCIA_CODIGO_PERCA FROM VENDA WHERE NOTA_FISCAL = 10").isNull());
    st.Exec("DROP TRIGGER T_FALHA");

    // The losses once the stock can move: each code a line of one (a kit as its components), an
    // unknown code skipped with the refusal the screen shows for it.
    const SaleLines::TLineResult losses = SaleLines::PostLosses(db(), 10, {"1", "999", "3", "4"}, 8, settings, station);
    ASSERT_TRUE(losses.Stored());
    EXPECT_EQ(losses.Lines.size(), 4);
    EXPECT_EQ(losses.Skipped, QStringList{QString::fromUtf8("PRODUTO NÃO CADASTRADO")});
    EXPECT_EQ(Lines(), 5);
    EXPECT_DOUBLE_EQ(Stock(1), 96);
    EXPECT_DOUBLE_EQ(Stock(3), 58);
    EXPECT_EQ(st.Value("SELECT CONFERENCIA_CODIGO_PERCA FROM VENDA WHERE NOTA_FISCAL = 10").toInt(), 8);
}

// A builder's change of a stored line: the line takes its columns, the totals and the stock move
// by what it moved (a quantity of its own to take from stock in proportion) and the sale takes the
// columns given with it; a fault on the stock update leaves all of them as they were.
TEST_F(SaleLinePosting, ABuiltLineChangedMovesTheTotalsAndTheStockByWhatItMoved)
{
    const int item = Add("1", 2).Lines.first().Item;
    ASSERT_TRUE(Add("3").Stored());
    auto change = [&](double qtde, double sold, int user = 9) {
        SaleLines::TBuiltChange c;
        c.Sale = 10;
        c.Item = item;
        c.Columns = {{"QTDE", qtde},
                     {"VL_UNIT", 12.5},
                     {"VL_BRUTO", sold},
                     {"VL_VENDIDO", sold},
                     {"SERVICO", QString("ARROZ %1").arg(qtde)}};
        c.SaleColumns = {{"USUARIO_CODIGO", user}};
        return SaleLines::ChangeBuiltLine(db(), c, settings, station);
    };
    auto line = [&](const char* column) {
        return st.Value(QString("SELECT %1 FROM VENDAITEM WHERE COD_VENDAITEM = ?").arg(column), {item});
    };
    auto sale = [&](const char* column) {
        return st.Value(QString("SELECT %1 FROM VENDA WHERE NOTA_FISCAL = 10").arg(column)).toDouble();
    };
    const struct {
        const char* what;
        QVariant baixar; // QTDE_BAIXAR before the change
        double qtde;
        double baixarAfter, stock;
    } cases[] = {
        {"a line taking its quantity", QVariant(), 3, 0, 97},
        {"fewer, the line's own stock quantity in proportion", 1.5, 1, 0.5, 98},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.baixar.isValid())
            st.Exec("UPDATE VENDAITEM SET QTDE_BAIXAR = ? WHERE COD_VENDAITEM = ?", {c.baixar, item});
        const SaleLines::TLineResult r = change(c.qtde, 12.5 * c.qtde);
        ASSERT_TRUE(r.Stored()) << r.Message.toStdString();
        EXPECT_DOUBLE_EQ(line("QTDE").toDouble(), c.qtde);
        EXPECT_DOUBLE_EQ(line("VL_VENDIDO").toDouble(), 12.5 * c.qtde);
        EXPECT_EQ(line("SERVICO").toString(), QString("ARROZ %1").arg(c.qtde));
        const QVariant baixar = line("QTDE_BAIXAR");
        EXPECT_EQ(baixar.isNull(), !c.baixar.isValid());
        EXPECT_DOUBLE_EQ(baixar.toDouble(), c.baixarAfter);
        EXPECT_DOUBLE_EQ(Total(), 12.5 * c.qtde + 6);
        EXPECT_EQ(r.Totals.TotalLiquido, rtl::Currency(12.5 * c.qtde + 6));
        EXPECT_DOUBLE_EQ(sale("TOTAL_BRUTO"), 12.5 * c.qtde + 6);
        EXPECT_DOUBLE_EQ(sale("TOT_ITENS"), c.qtde + 1);
        EXPECT_EQ(sale("USUARIO_CODIGO"), 9);
        EXPECT_DOUBLE_EQ(Stock(1), c.stock);
        EXPECT_DOUBLE_EQ(Stock(3), 59);
    }

    st.Exec("CREATE EXCEPTION E_FALHA_FORCADA 'falha forçada'");
    st.Exec(
        "CREATE TRIGGER T_FALHA FOR PRODUTOS ACTIVE BEFORE UPDATE POSITION 90 AS BEGIN EXCEPTION E_FALHA_FORCADA; END");
    EXPECT_ANY_THROW(change(4, 50, 8));
    EXPECT_FALSE(db().InTransaction());
    EXPECT_DOUBLE_EQ(line("QTDE").toDouble(), 1);
    EXPECT_DOUBLE_EQ(line("QTDE_BAIXAR").toDouble(), 0.5);
    EXPECT_EQ(line("SERVICO").toString(), "ARROZ 1");
    EXPECT_DOUBLE_EQ(Total(), 18.5);
    EXPECT_EQ(sale("USUARIO_CODIGO"), 9);
    EXPECT_DOUBLE_EQ(Stock(1), 98);
    st.Exec("DROP TRIGGER T_FALHA");

    SaleLines::TBuiltChange gone;
    gone.Sale = 11; // another sale's line of that number
    gone.Item = item;
    gone.Columns = {{"QTDE", 9}};
    EXPECT_EQ(SaleLines::ChangeBuiltLine(db(), gone, settings, station).Refusal, SaleLines::TRefusal::NotFound);
    EXPECT_DOUBLE_EQ(line("QTDE").toDouble(), 1);
}

} // namespace

namespace {

// A return sale puts the stock back with the return's log; cancelling one of its lines takes it out
// again, as the point of sale does.
TEST_F(SaleLinePosting, AReturnPutsTheStockBackAndItsCancelledLineTakesItOut)
{
    st.Exec("UPDATE VENDA SET STATUS = 'DEVOLUÇÃO' WHERE NOTA_FISCAL = 10");
    SaleLines::TLineRequest r;
    r.Sale = 10;
    r.Code = "1";
    r.Quantity = 4;
    r.ReturnSale = true;
    const SaleLines::TLineResult back = SaleLines::AddLine(db(), r, settings, station);
    ASSERT_TRUE(back.Stored());
    EXPECT_DOUBLE_EQ(Stock(1), 104);
    EXPECT_EQ(st.Value("SELECT PROD_TIPOLOG FROM PRODUTOS WHERE COD_PRODUTO = 1").toString(), "DEV.ITEM PDV 77");
    ASSERT_TRUE(SaleLines::CancelLine(db(), 10, back.Lines.first().Item, "ERRO", settings, station).Stored());
    EXPECT_DOUBLE_EQ(Stock(1), 100);
    EXPECT_DOUBLE_EQ(Total(), 0);
}

// A station with a depot: a product kept in it takes the depot on its line and moves the depot's
// row; one not kept there moves the main stock, as at the cashier's screen.
TEST_F(SaleLinePosting, AStationsDepotHoldsOnlyTheProductsKeptInIt)
{
    st.Exec("INSERT INTO CAD_DEPESTOQUE (DEPESTOQUE_CODIGO, DEPESTOQUE_DESCRICAO) VALUES (4, 'LOJA 2')");
    st.Exec("INSERT INTO CAD_DEPESTOQUEPROD (COD_PRODUTO, DEPESTOQUE_CODIGO, QT_ESTOQUE) VALUES (3, 4, 10)");
    station.Depot = 4;
    const double main1 = Stock(1), main3 = Stock(3);
    const SaleLines::TLineResult kept = Add("3", 2);
    ASSERT_TRUE(kept.Stored()) << kept.Message.toStdString();
    EXPECT_EQ(kept.Lines.first().Depot, QVariant(4));
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT QT_ESTOQUE FROM CAD_DEPESTOQUEPROD WHERE COD_PRODUTO = 3 AND DEPESTOQUE_CODIGO = 4")
            .toDouble(),
        8);
    EXPECT_DOUBLE_EQ(Stock(3), main3);
    const SaleLines::TLineResult other = Add("1", 2);
    ASSERT_TRUE(other.Stored()) << other.Message.toStdString();
    EXPECT_TRUE(st.Value("SELECT DEPESTOQUE_CODIGO FROM VENDAITEM WHERE COD_VENDAITEM = ?", {other.Lines.first().Item})
                    .isNull());
    EXPECT_DOUBLE_EQ(Stock(1), main1 - 2);
}

// A line kept in a depot took its stock from there: cancelled or changed at a station without a
// depot, it gives back or takes more of that depot's stock, never of the main stock.
TEST_F(SaleLinePosting, ADepotLineMovesItsDepotAtAStationWithoutOne)
{
    st.Exec("INSERT INTO CAD_DEPESTOQUE (DEPESTOQUE_CODIGO, DEPESTOQUE_DESCRICAO) VALUES (4, 'LOJA 2')");
    st.Exec("INSERT INTO CAD_DEPESTOQUEPROD (COD_PRODUTO, DEPESTOQUE_CODIGO, QT_ESTOQUE) VALUES (1, 4, 10)");
    auto depot = [&] {
        return st.Value("SELECT QT_ESTOQUE FROM CAD_DEPESTOQUEPROD WHERE COD_PRODUTO = 1 AND DEPESTOQUE_CODIGO = 4")
            .toDouble();
    };
    const struct {
        const char* what;
        std::function<SaleLines::TLineResult(int)> apply;
        double depotAfter;
    } cases[] = {
        {"cancelled", [&](int item) { return SaleLines::CancelLine(db(), 10, item, "ERRO", settings, station); }, 10},
        {"changed from 2 to 3",
         [&](int item) {
             SaleLines::TBuiltChange c;
             c.Sale = 10;
             c.Item = item;
             c.Columns = {{"QTDE", 3}, {"VL_BRUTO", 37.5}, {"VL_VENDIDO", 37.5}};
             return SaleLines::ChangeBuiltLine(db(), c, settings, station);
         },
         7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        st.Exec("UPDATE CAD_DEPESTOQUEPROD SET QT_ESTOQUE = 10");
        st.Exec("UPDATE PRODUTOS SET QT_ESTOQUE = 100 WHERE COD_PRODUTO = 1");
        station.Depot = 4;
        const SaleLines::TLineResult sold = Add("1", 2);
        ASSERT_TRUE(sold.Stored()) << sold.Message.toStdString();
        ASSERT_EQ(sold.Lines.first().Depot, QVariant(4));
        EXPECT_DOUBLE_EQ(depot(), 8);
        station.Depot = 0;
        const SaleLines::TLineResult r = c.apply(sold.Lines.first().Item);
        ASSERT_TRUE(r.Stored()) << r.Message.toStdString();
        EXPECT_DOUBLE_EQ(depot(), c.depotAfter);
        EXPECT_DOUBLE_EQ(Stock(1), 100);
    }
}

} // namespace

namespace {

// A line the screen priced after its questions (a box by its pack, a pizza's composition, the
// sale's drink mark) is stored as given, from the product row the screen has just read.
TEST_F(SaleLinePosting, APricedLineIsStoredAsGivenWithItsColumns)
{
    SaleLines::TLineRequest r;
    r.Sale = 10;
    r.Product = 3;
    r.Quantity = 3;
    SaleLines::TProductRow row;
    row.Key = 3;
    row.Codigo = "3";
    row.Nome = "REFRIGERANTE LATA"; // as the screen read it: not read again
    row.Unidade = "CX";
    row.Custo = 2;
    r.Row = row;
    r.Priced = SaleLines::TLineRequest::TPriced{1.6666666667, 5, 18};
    r.Columns = {{"PIZZA_TAMANHO", "G"}, {"PIZZA_OBS", "sem cebola"}};
    r.SaleColumns = {{"VENDA_BEBIDA", "S"}};
    const SaleLines::TLineResult out = SaleLines::AddLine(db(), r, settings, station);
    ASSERT_TRUE(out.Stored()) << out.Message.toStdString();
    const SaleLines::TStoredLine& l = out.Lines.first();
    EXPECT_EQ(l.Servico, "REFRIGERANTE LATA");
    EXPECT_EQ(l.Columns.size(), 2);
    auto column = [&](const char* c) {
        return st.Value(QStringLiteral("SELECT %1 FROM VENDAITEM WHERE COD_VENDAITEM = ?").arg(c), {l.Item});
    };
    EXPECT_EQ(column("SERVICO").toString(), "REFRIGERANTE LATA");
    EXPECT_EQ(column("UNIDADE").toString(), "CX");
    EXPECT_DOUBLE_EQ(column("VL_UNIT").toDouble(), 1.6666666667);
    EXPECT_DOUBLE_EQ(column("VL_BRUTO").toDouble(), 5);
    EXPECT_DOUBLE_EQ(column("QTDE_BAIXAR").toDouble(), 18);
    EXPECT_EQ(column("PIZZA_TAMANHO").toString(), "G");
    EXPECT_EQ(column("PIZZA_OBS").toString(), "sem cebola");
    EXPECT_DOUBLE_EQ(column("VL_CUSTO").toDouble(), 2);
    EXPECT_DOUBLE_EQ(Total(), 5);
    EXPECT_EQ(st.Value("SELECT VENDA_BEBIDA FROM VENDA WHERE NOTA_FISCAL = 10").toString(), "S");
    EXPECT_DOUBLE_EQ(Stock(3), 42); // the pack's units leave the stock

    // A column name that is not a plain name never reaches the statement, and nothing is kept.
    r.Columns = {{"PIZZA_OBS) values (1); --", "x"}};
    EXPECT_ANY_THROW(SaleLines::AddLine(db(), r, settings, station));
    EXPECT_EQ(Lines(), 1);
    EXPECT_DOUBLE_EQ(Total(), 5);
    EXPECT_DOUBLE_EQ(Stock(3), 42);
}

// The product's additional information goes with its line: an empty text where the product has
// none (never NULL), its own text otherwise, with every other value in its column.
TEST_F(SaleLinePosting, TheLineCarriesTheProductsAdditionalInformation)
{
    st.Exec("UPDATE PRODUTOS SET INFADICIONAL = 'LOTE 12' WHERE COD_PRODUTO = 3");
    const SaleLines::TLineResult plain = Add("7891000000011", 2);
    const SaleLines::TLineResult noted = Add("7891000000028", 3);
    ASSERT_TRUE(plain.Stored()) << plain.Message.toStdString();
    ASSERT_TRUE(noted.Stored()) << noted.Message.toStdString();
    auto info = [&](int item) {
        return st
            .Value("SELECT IIF(INFADICIONAL IS NULL, 'NULL', '[' || CAST(INFADICIONAL AS VARCHAR(100)) || ']') FROM "
                   "VENDAITEM "
                   "WHERE COD_VENDAITEM = ?",
                   {item})
            .toString();
    };
    EXPECT_EQ(info(plain.Lines.first().Item), "[]");
    EXPECT_EQ(info(noted.Lines.first().Item), "[LOTE 12]");
    auto number = [&](const char* c, int item) {
        return st.Value(QStringLiteral("SELECT %1 FROM VENDAITEM WHERE COD_VENDAITEM = ?").arg(c), {item}).toDouble();
    };
    const int item = noted.Lines.first().Item;
    EXPECT_DOUBLE_EQ(number("QTDE", item), 3);
    EXPECT_DOUBLE_EQ(number("VL_UNIT", item), 6);
    EXPECT_DOUBLE_EQ(number("VL_VENDIDO", item), 18);
    EXPECT_EQ(st.Value("SELECT CODIGO FROM VENDAITEM WHERE COD_VENDAITEM = ?", {item}).toString(), "3");
    EXPECT_DOUBLE_EQ(Total(), 43);
}

// Another station holding the product's row: the line waits and runs again whole once the row is
// free (one line, one stock move), and refuses with what is busy when it never is.
TEST_F(SaleLinePosting, ALineMeetingAHeldRowRunsAgainWholeOrRefusesAsBusy)
{
    TDatabase station2;
    station2.Params = st.db->Params();
    station2.Params << "LOCK TIMEOUT=2";
    TDatabase holder;
    holder.Params = st.db->Params();
    holder.StartTransaction();
    holder.ExecSQL("update produtos set min_estoque=1 where cod_produto=1");
    SaleLines::TLineRequest r;
    r.Sale = 10;
    r.Code = "1";
    r.Quantity = 2;
    const SaleLines::TLineResult busy = SaleLines::AddLine(station2, r, settings, station);
    EXPECT_EQ(busy.Refusal, SaleLines::TRefusal::Busy);
    EXPECT_EQ(
        busy.Message,
        QString::fromUtf8("Esta venda ou um de seus produtos está sendo alterado em outra estação. Tente novamente."));
    EXPECT_FALSE(station2.InTransaction());
    EXPECT_EQ(Lines(), 0);
    EXPECT_DOUBLE_EQ(Total(), 0);

    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        holder.Commit();
    });
    const SaleLines::TLineResult stored = SaleLines::AddLine(station2, r, settings, station);
    release.join();
    ASSERT_TRUE(stored.Stored()) << stored.Message.toStdString();
    EXPECT_EQ(Lines(), 1);
    EXPECT_DOUBLE_EQ(Total(), 25);
    EXPECT_DOUBLE_EQ(Stock(1), 98); // the runs rolled back left no move of their own
}

} // namespace

// The back office's document holds a new line until its save, made by the routine a commit stores
// through: for the same plan and answers, the rows the document's save writes from what it holds are
// the rows the commit wrote, column for column, but the sale and the key.
TEST_F(SaleLinePosting, TheDocumentHoldsTheLinesACommitStoresForTheSamePlanAndAnswers)
{
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_BRUTO, TOT_ITENS, DESCONTO_PRODUTOS, TOTAL_LIQUIDO, "
            "NOTA_TOTALCANCELADO) VALUES (11, 78, 0, 0, 0, 0, 0)");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, UNIDADE, STATUS) VALUES "
            "(8, 8, 'PIZZA', 30, 100, 'UN', 'ATIVO')");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, UNIDADE, STATUS) VALUES "
            "(9, 9, 'BANANA', 8, 100, 'KG/UN', 'ATIVO')");
    st.Exec("INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, PROMOCAO_INICIO, PROMOCAO_FIM, PROMOCAO_VALOR, COD_PRODUTO, "
            "PROMOCAO_MAXIMO) VALUES (1, '2026-03-01', '2026-03-31', 10, 1, 3)");
    const QDateTime day(QDate(2026, 3, 10), QTime(10, 0));
    std::optional<SaleDocument::TSaleDocument> stored = SaleDocument::Load(db(), 10);
    std::optional<SaleDocument::TSaleDocument> held = SaleDocument::Load(db(), 11);
    ASSERT_TRUE(stored && held);
    // Every column of the sale's lines after `after`, in key order, but the sale and the key; a start
    // the clock gave (a kit's components) reads "<relógio>".
    auto rows = [&](int sale, int after) {
        TQuery q(&db());
        q.SQL.SetText("SELECT * FROM VENDAITEM WHERE NOTA_FISCAL = :s AND COD_VENDAITEM > :k ORDER BY COD_VENDAITEM");
        q.ParamByName("s").SetAsInteger(sale);
        q.ParamByName("k").SetAsInteger(after);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) {
            QStringList r;
            for (int i = 0; i < q.FieldCount(); ++i) {
                const TField* f = q.Fields(i);
                if (f->FieldName() == "NOTA_FISCAL" || f->FieldName() == "COD_VENDAITEM") continue;
                const bool clock = f->FieldName() == "INICIO" && !f->IsNull() && f->Value().toDateTime() != day;
                r << f->FieldName() + "=" +
                         (f->IsNull() ? QStringLiteral("null")
                          : clock     ? QStringLiteral("<relógio>")
                                      : f->AsString());
            }
            out << r.join(',');
        }
        return out;
    };
    auto last = [&](int sale) {
        return st.Value("SELECT COALESCE(MAX(COD_VENDAITEM), 0) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {sale}).toInt();
    };
    SaleLines::TAnswers built;
    built.Built = true;
    built.BuiltLine = SaleLines::TAnswers::TBuiltLine{2, 27.5, rtl::Currency(55), rtl::Currency(55)};
    built.Columns = {{"VENDAITEM_OBSERVACAO", "MEIA CALABRESA"}};
    SaleLines::TAnswers named; // a row's columns over the plan's: the description among them
    named.Columns = {{"SERVICO", "ARROZ TIPO 1"}, {"VENDAITEM_OBSERVACAO", "SEM SAL"}};
    const struct {
        const char* name;
        const char* code;
        double quantity;
        SaleLines::TAnswers answers;
        int lines;                // the lines made; 0: refused
        const char* refusal = ""; // then its text
    } cases[] = {
        {"a plain line, columns of the row over it", "1", 2, named, 1},      {"a builder's line", "8", 1, built, 1},
        {"a promotion's rest as a second line", "1", 5, named, 2},           {"a kit as its components", "4", 2, {}, 2},
        {"a question left unanswered", "9", 1, {}, 0, "Baixar do estoque?"},
    };
    int key = 500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaleLines::TLineRequest r;
        r.Code = c.code;
        r.Quantity = c.quantity;
        r.Start = day;
        const SaleLines::TLinePlan plan = SaleLines::Prepare(db(), *stored, r, settings, station);
        ASSERT_FALSE(plan.Refused()) << plan.Message.toStdString();
        const int storedAfter = last(10), heldAfter = last(11);
        const SaleLines::TLineResult committed = SaleLines::Commit(db(), *stored, plan, c.answers, settings, station);
        SaleDocument::TLinesDraft draft;
        const SaleLines::TLineResult made =
            draft.Add(db(), *held, plan, c.answers, settings, station, [&] { return ++key; });
        EXPECT_EQ(made.Message, committed.Message);
        EXPECT_EQ(made.Message, QString::fromUtf8(c.refusal));
        EXPECT_EQ(made.Lines.size(), c.lines);
        EXPECT_EQ(committed.Lines.size(), c.lines);
        EXPECT_EQ(draft.Pending(), c.lines > 0);
        {
            TTransactionGuard save(&db(), QStringLiteral("salvar"));
            for (const SaleLines::TNewLine& n : draft.NewLines()) {
                EXPECT_EQ(n.Sale, 11);
                SaleLines::InsertLine(db(), n);
            }
            save.Commit();
        }
        const QStringList written = rows(10, storedAfter);
        EXPECT_EQ(written.size(), c.lines);
        EXPECT_EQ(rows(11, heldAfter), written);
        for (qsizetype i = 0; i < made.Lines.size(); ++i) {
            EXPECT_EQ(made.Lines[i].Item, key - made.Lines.size() + 1 + i);
            EXPECT_TRUE(draft.Line(made.Lines[i].Item));
        }
    }
}

// Commit counts a new line as live in the sale's running totals: a given line already cancelled
// is refused, nothing written, where the same line live is stored and counted.
TEST_F(SaleLinePosting, CommitRefusesAGivenLineAlreadyCancelled)
{
    const struct {
        const char* name;
        QVariant cancelled; // QTDECANCELADA
        bool stored;
    } cases[] = {{"live", QVariant(QMetaType(QMetaType::Double)), true}, {"cancelled", 1.0, false}};
    int sale = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++sale;
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_BRUTO, TOT_ITENS, DESCONTO_PRODUTOS, TOTAL_LIQUIDO, "
                "NOTA_TOTALCANCELADO) VALUES (?, 80, 0, 0, 0, 0, 0)",
                {sale});
        std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db(), sale);
        ASSERT_TRUE(document);
        const SaleLines::TColumns row{{"COD_VENDAITEM", 1},
                                      {"TIPOVENDAITEM", "SERVIÇO"},
                                      {"SERVICO", "LAVAGEM"},
                                      {"QTDE", 1},
                                      {"VL_UNIT", 35},
                                      {"VL_BRUTO", 35},
                                      {"DESCONTO", 0},
                                      {"VL_VENDIDO", 35},
                                      {"QTDECANCELADA", c.cancelled}};
        const SaleLines::TLineResult r = SaleLines::Commit(
            db(), *document, SaleLines::GivenLine(SaleLines::NewLineFrom(row)), {}, settings, station);
        EXPECT_EQ(r.Stored(), c.stored);
        EXPECT_EQ(r.Message, c.stored ? QString() : QStringLiteral("Item cancelado não pode ser lançado!"));
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {sale}).toInt(), c.stored ? 1 : 0);
        EXPECT_DOUBLE_EQ(st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toDouble(),
                         c.stored ? 35 : 0);
        EXPECT_DOUBLE_EQ(st.Value("SELECT TOT_ITENS FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toDouble(),
                         c.stored ? 1 : 0);
    }
}

TEST_F(SaleLinePosting, AGivenLineIsStoredAsTheBareInsertWroteItByCommitTheDraftAndTheCallersOwnWrite)
{
    for (int sale : {11, 12, 13, 14})
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, TOTAL_BRUTO, TOT_ITENS, DESCONTO_PRODUTOS, TOTAL_LIQUIDO, "
                "NOTA_TOTALCANCELADO) VALUES (?, 80, 0, 0, 0, 0, 0)",
                {sale});
    st.Exec("UPDATE PRODUTOS SET CUSTO = 7.3 WHERE COD_PRODUTO = 1");
    // Every column of a sale's lines but the sale, in key order.
    auto rows = [&](int sale) {
        TQuery q(&db());
        q.SQL.SetText("SELECT * FROM VENDAITEM WHERE NOTA_FISCAL = :s ORDER BY COD_VENDAITEM");
        q.ParamByName("s").SetAsInteger(sale);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) {
            QStringList r;
            for (int i = 0; i < q.FieldCount(); ++i) {
                const TField* f = q.Fields(i);
                if (f->FieldName() == "NOTA_FISCAL") continue;
                r << f->FieldName() + "=" + (f->IsNull() ? QStringLiteral("null") : f->AsString());
            }
            out << r.join(',');
        }
        return out;
    };
    auto net = [&](int sale) {
        return st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toDouble();
    };
    const QDateTime night(QDate(2026, 3, 10), QTime(14, 0));
    const struct {
        const char* name;
        SaleLines::TColumns row;          // as a caller decided it, its key among its columns
        double stockTaken;                // by its own QTDE_BAIXAR
        SaleLines::TColumns answers = {}; // laid over it by the routine
    } cases[] = {
        {"a service",
         {{"COD_VENDAITEM", 1},
          {"TIPOVENDAITEM", "SERVIÇO"},
          {"SERVICO", "LAVAGEM"},
          {"QTDE", 1},
          {"VL_UNIT", 35},
          {"VL_BRUTO", 35},
          {"DESCONTO", 0},
          {"VL_VENDIDO", 35}},
         0},
        {"a product at its cost, taking its stock",
         {{"COD_VENDAITEM", 2},
          {"COD_PRODUTO", 1},
          {"SERVICO", "ARROZ"},
          {"QTDE", 2},
          {"QTDE_BAIXAR", 2},
          {"VL_UNIT", 7.3},
          {"VL_CUSTO", 7.3},
          {"VL_BRUTO", 14.6},
          {"DESCONTO", 0},
          {"VL_VENDIDO", 14.6}},
         2},
        {"a night with further columns and its start",
         {{"COD_VENDAITEM", 3},
          {"COD_PRODUTO", 3},
          {"TIPOVENDAITEM", "PRODUTO"},
          {"SERVICO", "APTO 012"},
          {"QTDE", 1},
          {"VL_UNIT", 120},
          {"VL_BRUTO", 120},
          {"DESCONTO", 0},
          {"VL_VENDIDO", 120},
          {"INICIO", night},
          {"COD_CFOP", "5.933"},
          {"QTDE_PESSOAS", 2},
          {"VL_IPI", 0},
          {"VENDAITEM_IMPRIMIU", "S"}},
         0,
         {{"SERVICO", "APTO 012 CASAL"}, {"VENDAITEM_OBSERVACAO", "VISTA MAR"}}},
        {"a null column and no discount",
         {{"COD_VENDAITEM", 4},
          {"COD_PRODUTO", 1},
          {"SERVICO", "ARROZ"},
          {"QTDE", 1},
          {"VL_UNIT", 12.5},
          {"VL_BRUTO", 12.5},
          {"VL_VENDIDO", 12.5},
          {"VL_CUSTO", QVariant(QMetaType(QMetaType::Double))},
          {"COD_CFOP", QVariant(QMetaType(QMetaType::QString))}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row as the bare insert had it: the answers' columns already over it.
        SaleLines::TColumns decided = c.row;
        for (const auto& [column, value] : c.answers) {
            auto it = std::find_if(decided.begin(), decided.end(), [&](const auto& d) { return d.first == column; });
            if (it != decided.end()) it->second = value;
            else decided.push_back({column, value});
        }
        auto onSale = [&](int sale, const SaleLines::TColumns& row) {
            SaleLines::TColumns r = row;
            r.prepend({"NOTA_FISCAL", sale});
            return r;
        };
        SaleLines::TAnswers answers;
        answers.Columns = c.answers;
        // Before: the bare insert, and the draft's bare add written by the save.
        {
            TTransactionGuard bare(&db(), QStringLiteral("linha"));
            SaleLines::InsertLine(db(), SaleLines::NewLineFrom(onSale(10, decided)));
            bare.Commit();
        }
        SaleDocument::TLinesDraft bareDraft;
        SaleDocument::TLinesDraftHold::Add(bareDraft, onSale(12, decided));
        // Now: the same line as a plan, committed and added to a draft.
        std::optional<SaleDocument::TSaleDocument> committed = SaleDocument::Load(db(), 11);
        std::optional<SaleDocument::TSaleDocument> held = SaleDocument::Load(db(), 13);
        ASSERT_TRUE(committed && held);
        const double stockBefore = Stock(1), netBefore = net(11);
        const SaleLines::TLineResult r = SaleLines::Commit(
            db(), *committed, SaleLines::GivenLine(SaleLines::NewLineFrom(c.row)), answers, settings, station);
        ASSERT_TRUE(r.Stored()) << r.Message.toStdString();
        EXPECT_EQ(r.Lines.size(), 1);
        EXPECT_EQ(rows(11), rows(10));
        // The sale's totals move by the line as for any line; the stock only by what it says it takes.
        const double sold = st.Value("SELECT VL_VENDIDO FROM VENDAITEM WHERE NOTA_FISCAL = 11 AND COD_VENDAITEM = ?",
                                     {c.row.first().second})
                                .toDouble();
        EXPECT_DOUBLE_EQ(net(11), netBefore + sold);
        EXPECT_DOUBLE_EQ(committed->Header.TotalLiquido.ToDouble(), net(11));
        EXPECT_DOUBLE_EQ(Stock(1), stockBefore - c.stockTaken);
        // Written by the routine for a caller that keeps the totals and the stock itself: the same
        // row, the sale's totals and the stock untouched.
        {
            TTransactionGuard own(&db(), QStringLiteral("linha"));
            SaleLines::StoreGivenLine(db(), SaleLines::NewLineFrom(onSale(14, decided)));
            own.Commit();
        }
        EXPECT_EQ(rows(14), rows(10));
        EXPECT_DOUBLE_EQ(net(14), 0);
        EXPECT_DOUBLE_EQ(Stock(1), stockBefore - c.stockTaken);

        SaleDocument::TLinesDraft draft;
        const SaleLines::TLineResult made = draft.Add(db(), *held, SaleLines::GivenLine(onSale(0, c.row)), answers,
                                                      settings, station, [] { return 900; });
        ASSERT_TRUE(made.Stored());
        EXPECT_EQ(made.Lines.first().Item, c.row.first().second.toInt());
        const auto sorted = [](SaleLines::TColumns l) {
            std::sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            return l;
        };
        const std::vector<SaleLines::TColumns> bareLines = bareDraft.Lines(), madeLines = draft.Lines();
        ASSERT_EQ(madeLines.size(), 1u);
        ASSERT_EQ(bareLines.size(), 1u);
        SaleLines::TColumns expected = sorted(bareLines.front());
        for (auto& [column, value] : expected)
            if (column == "NOTA_FISCAL") value = 13;
        EXPECT_EQ(sorted(madeLines.front()), expected);
        {
            TTransactionGuard save(&db(), QStringLiteral("salvar"));
            for (const SaleLines::TNewLine& n : bareDraft.NewLines()) SaleLines::InsertLine(db(), n);
            for (const SaleLines::TNewLine& n : draft.NewLines()) SaleLines::InsertLine(db(), n);
            save.Commit();
        }
        EXPECT_EQ(rows(13), rows(12));
    }
}
