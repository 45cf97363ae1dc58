// Products registered and updated from pre-entry rows: the record handed to the product form,
// what the row takes back and the run of "Cadastrar Todos".

#include "fiscal/issuing/cadImportaXMLCadastro.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace importa_cadastro_test {

namespace C = ImportaXMLCadastro;

std::map<QString, QVariant> Mapa(const C::TCampos& campos)
{
    std::map<QString, QVariant> m;
    for (const auto& [k, v] : campos) m[k] = v;
    return m;
}

// 2 "CX" of 12 units at 0.8333 each, sold at 1.50 and 15.00 the box.
C::TLinhaProduto Linha()
{
    C::TLinhaProduto l;
    l.Descricao = "Cerveja lata";
    l.Ncm = "2203";
    l.ExTipi = "01";
    l.Identificacao = "D4";
    l.Barras = "0007891234567895";
    l.BarrasCaixa = "17891234567892";
    l.UnidadeVenda = "UN";
    l.UnidadeCompra = "CX";
    l.Fator = 12;
    l.Unitario = 0.8333;
    l.Venda = 1.5;
    l.VendaConjunto = 15;
    return l;
}

TEST(ImportaXmlCadastro, NewProductRecord)
{
    const auto conhecido = [](const QString& ncm) { return ncm == QLatin1String("22030000"); };
    // A box row: the row's barcode is the box's, the unit barcode stays empty.
    auto m = Mapa(C::NovoProduto(Linha(), conhecido));
    EXPECT_EQ(m["NOME_PRODUTO"].toString(), "CERVEJA LATA");
    EXPECT_DOUBLE_EQ(m["CUSTO"].toDouble(), 0.83);
    EXPECT_NEAR(m["PC_LUCRO"].toDouble(), (1.5 - 0.83) * 100 / 0.83, 1e-9);
    EXPECT_EQ(m["NCM"].toString(), "00000000"); // "2203" padded is unknown
    EXPECT_TRUE(m["NCMINVALIDO"].isNull());
    EXPECT_EQ(m["IMEI"].toString(), "D4");
    EXPECT_EQ(m["UNIDADE_COMPRA"].toString(), "CX");
    EXPECT_DOUBLE_EQ(m["FATOR_CONVERSAO"].toDouble(), 12);
    EXPECT_EQ(m["COD_BARRAS_CAIXA"].toString(), "0007891234567895");
    EXPECT_EQ(m["PROD_QT_ATACADO"].toInt(), 12);
    EXPECT_DOUBLE_EQ(m["PROD_VLVENDA_ATACADO"].toDouble(), 15);
    EXPECT_EQ(m.count("COD_BARRAS"), 0u);

    // Unit rows: a factor of 1, a row bought by the litre, no box price. A known NCM stays.
    struct {
        double fator;
        const char* compra;
        double conjunto;
    } casos[] = {{1, "CX", 15}, {12, "LT", 15}, {12, "L", 15}, {12, "CX", 0}};
    for (const auto& c : casos) {
        C::TLinhaProduto l = Linha();
        l.Ncm = "2203.00.00";
        l.Fator = c.fator;
        l.UnidadeCompra = c.compra;
        l.VendaConjunto = c.conjunto;
        m = Mapa(C::NovoProduto(l, conhecido));
        EXPECT_EQ(m["COD_BARRAS"].toString(), "7891234567895") << c.fator << c.compra;
        EXPECT_EQ(m["COD_BARRAS_CAIXA"].toString(), "17891234567892") << c.fator << c.compra;
        EXPECT_EQ(m.count("FATOR_CONVERSAO"), 0u) << c.fator << c.compra;
        EXPECT_EQ(m["NCM"].toString(), "22030000");
    }

    // A cost that rounds to 0 gives a margin of 0, not a division by zero.
    C::TLinhaProduto gratis = Linha();
    gratis.Unitario = 0.004;
    m = Mapa(C::NovoProduto(gratis, conhecido));
    EXPECT_DOUBLE_EQ(m["CUSTO"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(m["PC_LUCRO"].toDouble(), 0);

    EXPECT_FALSE(C::PodeCadastrar(0));
    EXPECT_FALSE(C::PodeCadastrar(-1));
    EXPECT_TRUE(C::PodeCadastrar(0.5));
}

TEST(ImportaXmlCadastro, UpdateRecord)
{
    // The cost as it is, the NCM as it is; no box price still sets the factor.
    C::TLinhaProduto l = Linha();
    l.VendaConjunto = 0;
    auto m = Mapa(C::AtualizaProduto(l));
    EXPECT_DOUBLE_EQ(m["CUSTO"].toDouble(), 0.8333);
    EXPECT_EQ(m["NCM"].toString(), "2203");
    EXPECT_DOUBLE_EQ(m["FATOR_CONVERSAO"].toDouble(), 12);
    EXPECT_EQ(m.count("PROD_QT_ATACADO"), 0u);
    EXPECT_EQ(m.count("COD_BARRAS"), 0u);
    EXPECT_EQ(m.count("PC_LUCRO"), 0u);
    l.VendaConjunto = 15;
    l.Fator = 2.5;
    m = Mapa(C::AtualizaProduto(l));
    EXPECT_EQ(m["PROD_QT_ATACADO"].toInt(), 2); // halves to even
    l.UnidadeCompra = "LT";
    EXPECT_EQ(Mapa(C::AtualizaProduto(l)).count("FATOR_CONVERSAO"), 0u);
}

TEST(ImportaXmlCadastro, WhatTheRowTakesBack)
{
    struct {
        const char* unidade;
        double qtUnd;
        const char* esperada;
    } unidades[] = {{"KG", 1, "KG"}, {"PC", 0.5, "UN"}, {"CX", 0, "CX"}, {"KG", 0, "KG"}};
    for (const auto& u : unidades)
        EXPECT_EQ(C::UnidadeDevolvida(u.unidade, u.qtUnd), u.esperada) << u.unidade << u.qtUnd;
    EXPECT_EQ(C::CfopConsumo("1.102"), "1.556");
    EXPECT_EQ(C::CfopConsumo("2.403"), "2.556");
    for (const char* vazio : {"", " ", "0"}) EXPECT_TRUE(C::FatorVazio(vazio)) << vazio;
    for (const char* cheio : {"2", "0,5", "00"}) EXPECT_FALSE(C::FatorVazio(cheio)) << cheio;
}

TEST(ImportaXmlCadastro, RegisterAllStopsAtTheFirstError)
{
    QList<int> feitas;
    EXPECT_TRUE(C::CadastraTodos(3, [&](int i) { feitas << i; }).isEmpty());
    EXPECT_EQ(feitas, (QList<int>{0, 1, 2}));
    feitas.clear();
    const QString erro = C::CadastraTodos(3, [&](int i) {
        if (i == 1) throw std::runtime_error("Produto duplicado");
        feitas << i;
    });
    EXPECT_EQ(erro, "Produto duplicado");
    EXPECT_EQ(feitas, (QList<int>{0}));
}

} // namespace importa_cadastro_test
