// The pre-entry grid's change rules on rows of a supplier document and their writes into the
// product, mapping and expiry registers of the Firebird test database; "Somar".

#include "db/testing/TestDatabase.h"
#include "fiscal/issuing/cadImportaXMLGrade.h"
#include "platform/data/DBTables.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace importa_grade_test {

namespace G = ImportaXMLGrade;
using rtl::Currency;

// Digits 26 to 34 of this 44-digit NF-e key are 000001234, the document number; the validity test
// looks for it as VALIDADE_COMPRA = 1234.
const QString kChave = QStringLiteral("35240511222333000181550010000012341246813570");

// Runs Muda against a real database, with the row as a plain struct the test can inspect
// afterwards. Warnings are collected in avisos, so a test can require both their presence and
// their absence.
class ImportaXmlGrade : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come first: Exec and EfeitosBanco below both go through db(), which dereferences
        // tdb.
        tdb = TestDatabase::Create();
        // Product 10 is the one Linha(true) points at. It starts without a box barcode, which lets
        // the box price test see one filled in, and its price of 2.5 is the untouched value the
        // suppression check expects.
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, UNIDADE, VL_VENDA, COD_BARRAS) VALUES (10, "
             "'CAIXA', 'ATIVO', 'UN', "
             "2.5, '7891234567895')");
        efeitos = G::EfeitosBanco(db(), [this](const QString& t) { avisos << t; });
        // Has to follow the assignment above, which replaces the whole object. An empty group for
        // whatever number is asked keeps CFOPs out of these tests.
        efeitos.CfopsGrupo = [](int) { return G::TCfopsGrupo{}; };
    }
    TDatabase& db() { return *tdb->Database(); }
    void Exec(const QString& sql, const QVariantList& p = {}) { db().ExecSQL(sql, p); }
    QVariant Value(const QString& sql, const QVariantList& p = {}) { return db().QueryValue(sql, p); }
    // 2 "CX" for 240, the supplier's code "D4".
    G::TLinha Linha(bool produto, const char* unidade = "CX")
    {
        G::TLinha l;
        // Left unset otherwise; the cases without a product depend on that.
        if (produto) l.Produto = 10;
        l.Fornecedor = 7;
        l.Identificacao = "D4";
        l.Chave = kChave;
        l.UnidadeCompra = unidade;
        l.UnidadeVenda = "UN";
        l.QtdeCompra = 2;
        l.Total = 240;
        // Agrees with the two fields above: 240 / 2 = 120 per box, before any factor is applied.
        l.Unitario = 120;
        l.Cfop = "1.102";
        return l;
    }
    // The same flags and efeitos go into each call of a test, so a flag still raised after one
    // change would affect the next.
    void Muda(G::TLinha& l, G::TCampo f, const QString& column) { G::Muda(l, f, flags, column, efeitos); }
    // Declared before efeitos, which is built on this database: members are destroyed in reverse
    // order, so the effects go first.
    std::unique_ptr<TestDatabase> tdb;
    G::TEfeitos efeitos;
    G::TFlags flags;
    QStringList avisos;
};

TEST_F(ImportaXmlGrade, FactorAndSaleQuantity)
{
    struct Caso {
        const char* nome;
        bool produto;
        G::TCampo campo;
        double valor;
        double fator, qtde, unitario, conjunto;
    };
    // With factor 12, 2 boxes give 24 units, 240 / 24 = 10 each and 10 * 12 = 120 the box. Typing
    // 24 units leads to the same row through 24 / 2 = 12. Zero and negative factors both end as 0:
    // the quantity falls back to the 2 bought, at 120 each, with no box cost.
    for (const Caso& c : {Caso{"factor 12", true, G::TCampo::Fator, 12, 12, 24, 10, 120},
                          Caso{"quantity 24", true, G::TCampo::QtdeVenda, 24, 12, 24, 10, 120},
                          Caso{"factor 12 without product", false, G::TCampo::Fator, 12, 12, 24, 10, 120},
                          Caso{"factor 0", true, G::TCampo::Fator, 0, 0, 2, 120, 0},
                          Caso{"factor -1", true, G::TCampo::Fator, -1, 0, 2, 120, 0}}) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, and the one without a product runs after two that write a
        // mapping; a leftover row would break its check.
        Exec("DELETE FROM CAD_PRODFOR");
        G::TLinha l = Linha(c.produto);
        // Starts nonzero so that the factor 0 cases can show it being cleared.
        l.VendaConjunto = 30;
        l.Sugerido = "N";
        // Just the typed field is filled in; the other one has to be derived by the rule.
        if (c.campo == G::TCampo::Fator) l.Fator = c.valor;
        else l.QtdeVenda = c.valor;
        Muda(l, c.campo, c.campo == G::TCampo::Fator ? "PRECOMPRA_FATORCONVERSAO" : "PRECOMPRA_QTDEVENDA");
        EXPECT_DOUBLE_EQ(l.Fator, c.fator);
        EXPECT_DOUBLE_EQ(l.QtdeVenda, c.qtde);
        EXPECT_DOUBLE_EQ(l.Unitario, c.unitario);
        EXPECT_EQ(l.CustoConjunto, Currency(c.conjunto));
        if (c.fator == 0) { EXPECT_EQ(l.VendaConjunto, Currency()); }
        // The mapping follows the factor for a row with a product; none without one.
        const QVariant mapped = Value(
            "SELECT PRODFOR_FATORCONVERSAO FROM CAD_PRODFOR WHERE PRODFOR_IDENTIFICACAO = 'D4' AND COD_CLIENTE = 7");
        if (c.produto) EXPECT_DOUBLE_EQ(mapped.toDouble(), c.fator);
        else EXPECT_FALSE(mapped.isValid());
    }
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(" | ").toStdString();
}

TEST_F(ImportaXmlGrade, PricesMarginsAndWriteBack)
{
    // A typed price: the product's price and change date at once, the margin follows.
    G::TLinha l = Linha(true);
    // The state a factor of 12 leaves behind, set by hand: 24 units at 10. The steps below build
    // on this same row, so their order matters.
    l.Fator = 12;
    l.QtdeVenda = 24;
    l.Unitario = 10;
    l.Venda = 13;
    Muda(l, G::TCampo::Venda, "PRECOMPRA_VALORVENDA");
    EXPECT_EQ(l.Venda, Currency(13));
    // (13 - 10) * 100 / 10 = 30.
    EXPECT_DOUBLE_EQ(l.Margem, 30);
    EXPECT_EQ(l.Sugerido, "N");
    EXPECT_DOUBLE_EQ(Value("SELECT VL_VENDA FROM PRODUTOS WHERE COD_PRODUTO = 10").toDouble(), 13);
    // The whole part of a TDateTime is the day, so the cast drops the time and compares dates.
    EXPECT_EQ(int(Value("SELECT DT_ALTERACAO FROM PRODUTOS WHERE COD_PRODUTO = 10").toDouble()), int(rtl::Date()));
    EXPECT_FALSE(flags.MarginFromPrice);

    // A typed margin recomputes the price, which reaches the product.
    l.Margem = 50;
    Muda(l, G::TCampo::Margem, "PRECOMPRA_MARGEMLUCRO");
    // 10 plus 50% gives 15.
    EXPECT_EQ(l.Venda, Currency(15));
    EXPECT_DOUBLE_EQ(Value("SELECT VL_VENDA FROM PRODUTOS WHERE COD_PRODUTO = 10").toDouble(), 15);

    // A liquid keeps its price when the factor changes; a typed margin still replaces it.
    G::TLinha lt = Linha(false, "LT");
    lt.Venda = 9;
    lt.Margem = 20;
    lt.Fator = 1;
    Muda(lt, G::TCampo::Fator, "PRECOMPRA_FATORCONVERSAO");
    // A margin of 20 on the cost of 120 would have given 144; the 9 stays.
    EXPECT_EQ(lt.Venda, Currency(9));
    EXPECT_DOUBLE_EQ(lt.Unitario, 120);
    lt.Margem = 10;
    Muda(lt, G::TCampo::Margem, "PRECOMPRA_MARGEMLUCRO");
    // 120 plus 10% gives 132.
    EXPECT_EQ(lt.Venda, Currency(132));

    // The box price: the product's wholesale price and quantity, the box barcode where empty.
    l.Barras = "17891234567892";
    l.VendaConjunto = 150;
    Muda(l, G::TCampo::VendaConjunto, "PRECOMPRA_VALORVENDACONJUNTO");
    EXPECT_DOUBLE_EQ(Value("SELECT PROD_VLVENDA_ATACADO FROM PRODUTOS WHERE COD_PRODUTO = 10").toDouble(), 150);
    // The wholesale quantity is the row's factor, 12.
    EXPECT_EQ(Value("SELECT PROD_QT_ATACADO FROM PRODUTOS WHERE COD_PRODUTO = 10").toInt(), 12);
    EXPECT_EQ(Value("SELECT COD_BARRAS_CAIXA FROM PRODUTOS WHERE COD_PRODUTO = 10").toString(), "17891234567892");
    // Taking the box price away also undoes the quantity and the barcode, which goes back to NULL.
    l.VendaConjunto = 0;
    Muda(l, G::TCampo::VendaConjunto, "PRECOMPRA_VALORVENDACONJUNTO");
    EXPECT_EQ(Value("SELECT PROD_QT_ATACADO FROM PRODUTOS WHERE COD_PRODUTO = 10").toInt(), 0);
    EXPECT_TRUE(Value("SELECT COD_BARRAS_CAIXA FROM PRODUTOS WHERE COD_PRODUTO = 10").isNull());
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(" | ").toStdString();
}

TEST_F(ImportaXmlGrade, ValidityUnitAndFailures)
{
    G::TLinha semProduto = Linha(false);
    semProduto.Validade = rtl::EncodeDate(2025, 3, 1);
    Muda(semProduto, G::TCampo::Validade, "PRECOMPRA_VALIDADE");
    EXPECT_EQ(avisos, QStringList{"Favor referenciar o produto primeiro"});
    EXPECT_FALSE(semProduto.Validade);
    // Emptied because the count of warnings is checked again further down.
    avisos.clear();

    G::TLinha l = Linha(true);
    l.Validade = rtl::EncodeDate(2025, 3, 1);
    Muda(l, G::TCampo::Validade, "PRECOMPRA_VALIDADE");
    // Repeated on purpose: the same product, supplier and document must keep a single expiry row.
    Muda(l, G::TCampo::Validade, "PRECOMPRA_VALIDADE");
    EXPECT_EQ(
        Value("SELECT COUNT(*) FROM CAD_VALIDADE WHERE COD_PRODUTO = 10 AND COD_CLIENTE = 7 AND VALIDADE_COMPRA = 1234")
            .toInt(),
        1);
    EXPECT_EQ(Value("SELECT VALIDADE_DATA FROM CAD_VALIDADE WHERE COD_PRODUTO = 10").toDouble(),
              rtl::EncodeDate(2025, 3, 1));

    l.UnidadeVenda = "KG";
    Muda(l, G::TCampo::UnidadeVenda, "PRECOMPRA_UNIDADE_VENDA");
    EXPECT_EQ(Value("SELECT UNIDADE FROM PRODUTOS WHERE COD_PRODUTO = 10").toString(), "KG");

    // A unit too long for the product's column: said, naming the product; the row keeps it.
    l.UnidadeVenda = QString(40, 'U');
    Muda(l, G::TCampo::UnidadeVenda, "PRECOMPRA_UNIDADE_VENDA");
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains("produto 10")) << avisos[0].toStdString();
    EXPECT_EQ(l.UnidadeVenda, QString(40, 'U'));

    // Nothing reaches the registers while the write-back is suppressed.
    flags.SuppressWriteBack = true;
    l.Venda = 99;
    Muda(l, G::TCampo::Venda, "PRECOMPRA_VALORVENDA");
    // No earlier step of this test writes a price, so 2.5 is still the value from SetUp.
    EXPECT_DOUBLE_EQ(Value("SELECT VL_VENDA FROM PRODUTOS WHERE COD_PRODUTO = 10").toDouble(), 2.5);
}

TEST_F(ImportaXmlGrade, Somar)
{
    Exec("INSERT INTO CAD_PRECOMPRA (PRECOMPRA_CODIGO, PRECOMPRA_CHAVE, PRECOMPRA_TOTALCOMPRA, PRECOMPRA_VALORVENDA, "
         "PRECOMPRA_FATORCONVERSAO, PRECOMPRA_QTDECOMPRADA) VALUES (1, ?, 100, 0, 12, 2)",
         {kChave});
    Exec("INSERT INTO CAD_PRECOMPRA (PRECOMPRA_CODIGO, PRECOMPRA_CHAVE, PRECOMPRA_TOTALCOMPRA, PRECOMPRA_VALORVENDA, "
         "PRECOMPRA_FATORCONVERSAO, PRECOMPRA_QTDECOMPRADA) VALUES (2, ?, 50, 0, 1, 5)",
         {kChave});
    // Soma reads the rows of the key from the database, and AplicaImposto then completes the same
    // struct, so they run in this order.
    G::TSoma s = G::Soma(db(), kChave);
    G::AplicaImposto(s, 4);
    EXPECT_DOUBLE_EQ(s.Custo, 150);
    EXPECT_DOUBLE_EQ(s.Venda, 0);
    EXPECT_DOUBLE_EQ(s.Lucro, -150);
    // A loss of 150 on a cost of 150.
    EXPECT_DOUBLE_EQ(s.PcLucro, -100);
    Exec("UPDATE CAD_PRECOMPRA SET PRECOMPRA_VALORVENDA = 1.5");
    s = G::Soma(db(), kChave);
    G::AplicaImposto(s, 4);
    // 12 * 2 + 1 * 5 = 29 units at 1.5 make 43.5. The tax is 4% of that, 1.74, and the profit 43.5
    // - 1.74 - 150 = -108.24.
    EXPECT_DOUBLE_EQ(s.Venda, 43.5);
    EXPECT_DOUBLE_EQ(s.Imposto, 1.74);
    EXPECT_DOUBLE_EQ(s.Lucro, -108.24);
}

// Needs no database: the colour depends on the column name and the cell values passed in.
TEST(ImportaXmlGradeCores, CellColours)
{
    G::TCelula semNada;
    G::TCelula pronta;
    pronta.Produto = true;
    pronta.Qtde = 24;
    pronta.Venda = 13;
    pronta.Fator = 12;
    pronta.Margem = 30;
    pronta.Unitario = 10;
    pronta.UltimoCusto = 9;
    pronta.VendaConjunto = 0;
    pronta.Cfop = "1.102";
    G::TCelula consumo = semNada;
    // This CFOP is the one difference from semNada, and it turns the missing sale price from red
    // to yellow.
    consumo.Cfop = "1.556";
    G::TCelula lmc = pronta;
    lmc.GeraLmc = true;
    struct Caso {
        const char* coluna;
        // A reference to the cells above, so pronta may be altered only once the loop is over.
        const G::TCelula& c;
        std::optional<unsigned> fundo;
        bool branca;
    };
    // The red component sits in the lowest byte, as in a Windows COLORREF, not in the highest as
    // in web notation.
    const unsigned amarelo = 0x0000FFFF, vermelho = 0x000000FF;
    for (const Caso& k :
         {Caso{"PRODUTO_SISTEMA", semNada, vermelho, true}, Caso{"PRODUTO_SISTEMA", pronta, amarelo, false},
          Caso{"PRECOMPRA_QTDEVENDA", semNada, vermelho, true}, Caso{"PRECOMPRA_QTDEVENDA", pronta, amarelo, false},
          Caso{"PRECOMPRA_VALORVENDA", semNada, vermelho, true}, Caso{"PRECOMPRA_VALORVENDA", consumo, amarelo, false},
          Caso{"PRECOMPRA_MARGEMLUCRO", semNada, vermelho, true},
          Caso{"PRECOMPRA_MARGEMLUCRO", pronta, std::nullopt, false},
          Caso{"PRECOMPRA_UNITARIOCOMPRA", pronta, 9211135u, false},
          Caso{"PRECOMPRA_UNITARIOCOMPRA", semNada, std::nullopt, false},
          Caso{"PRECOMPRA_VALORVENDACONJUNTO", pronta, 0x00FF0000u, true},
          Caso{"PRECOMPRA_CSTPIS", semNada, 16749092u, false}, Caso{"TANQUES_CODIGO", lmc, vermelho, false},
          Caso{"TANQUES_CODIGO", pronta, std::nullopt, false}, Caso{"PRECOMPRA_NCM", pronta, std::nullopt, false}}) {
        SCOPED_TRACE(std::string(k.coluna) + (k.c.Produto ? " produto" : ""));
        const auto cor = G::CorCelula(k.coluna, k.c);
        // Ends the test on a mismatch, so past the next line both optionals are known to hold a
        // value.
        ASSERT_EQ(cor.has_value(), k.fundo.has_value());
        if (!cor) continue;
        EXPECT_EQ(cor->Fundo, *k.fundo);
        EXPECT_EQ(cor->FonteBranca, k.branca);
    }
    // The cost did not rise: green-ish.
    pronta.UltimoCusto = 10;
    // Last cost 10 against a unit cost of 10: equal counts as not risen, whereas the 9 in the
    // table gave the other colour.
    EXPECT_EQ(G::CorCelula("PRECOMPRA_UNITARIOCOMPRA", pronta)->Fundo, 11075496u);
}

} // namespace importa_grade_test
