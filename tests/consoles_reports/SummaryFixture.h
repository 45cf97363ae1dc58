/*
 * Builds a fresh database before a test and releases it afterwards, so that the sales summary's
 * statements and screen can be compared with amounts known in advance. SetUp creates the database
 * first and then fills it through the row helpers, which all write by way of Exec. Tests may add
 * rows with the same helpers before they run a query. The totals expected in the tests are sums of
 * the amounts written here, so changing one amount, date or register moves several of them at
 * once.
 */
#pragma once
// A real test database for the sales summary: sales of three registers and three users, customers
// in three cities of two states and one without a city, receipts in cash and in the bank only, and
// the rows that must count nowhere (cancelled and excluded lines, an excluded sale, a quote, an
// entry, stations without a register, a sale at midnight after the period, an excluded receipt).

#include "consoles/reports/ResumoVendasModelos.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to stand in the
// namespace of its type: QString is global, Currency lives in rtl.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
namespace rtl {
inline void PrintTo(Currency c, std::ostream* os) { *os << CurrToStr(c).toStdString(); }
} // namespace rtl

class SummaryDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Exec reaches the database through t_, so no row can be written before this line.
        t_ = TestDatabase::Create();
        for (int u : {50, 51, 52})
            Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (?, ?, 'ATIVO')", {u, u == 50   ? "ANA"
                                                                                            : u == 51 ? "BETO"
                                                                                                      : "CAIO"});
        // UPDATE OR INSERT works whether or not the register's row is already there.
        for (int e : {1, 2, 3})
            Exec("UPDATE OR INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA) VALUES (?, ?) MATCHING (ECF_CODIGO)",
                 {e, QString::number(e)});
        Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('35', 'SÃO PAULO', 'SP')");
        Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('31', 'MINAS GERAIS', 'MG')");
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3550308', '35', 'SÃO PAULO')");
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3509502', '35', 'CAMPINAS')");
        Exec(
            "INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3106200', '31', 'BELO HORIZONTE')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, COD_IBGE) VALUES (1, 'A', '3550308')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, COD_IBGE) VALUES (2, 'B', '3509502')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, COD_IBGE) VALUES (3, 'C', '3106200')");
        // COD_IBGE stays null here. The 45,00 bought by this customer reaches the city chart as
        // "Indefinido" and the city tree as "EX".
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (4, 'SEM CIDADE')");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'MERCEARIA')");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (2, 'BEBIDAS')");
        Product(10, "ARROZ", 1, 2);
        Product(11, "AGUA MINERAL EM GARRAFAO DE VINTE LITROS", 2, 3, 12); // returnable: 3 x 6
        // Its cost is 0, but no sale line uses it, so it is not among the products sold without
        // cost. Its 6 is the factor in the cost of product 11.
        Product(12, "GARRAFAO", 2, 0, {}, 6);
        Product(13, "FEIJAO", 1, 2.5);

        Sale(1001, 1, 50, 1, {2026, 12, 5}, {10, 0});
        // Two units sold for 20 in all at a unit cost of 2: the profit is 20 - 2 x 2 = 16.
        Line(1001, 1, 10, 2, 20, 2);
        Line(1001, 2, 10, 1, 10, 2, "QTDECANCELADA", 1); // cancelled
        Line(1001, 3, 11, 1, 15.50, 0);                  // without cost
        Line(1001, 4, 10, 1, 100, 2, "EXCLUIDO", "S");   // excluded line
        Sale(1002, 1, 51, 2, {2026, 12, 10}, {9, 0});
        Line(1002, 1, 10, 3, 27.33, 2); // discounted
        // Still inside the period in its last minute. Together with sale 1010 at the next midnight
        // it pins the upper bound: less than the day after the last one.
        Sale(1003, 2, 50, 3, {2026, 12, 31}, {23, 59});
        Line(1003, 1, 10, 1, 12.34, 2);
        // Sold at register 2 but received at register 3 below, so the sales tree and the receipts
        // tree place this sale under different registers.
        Sale(1004, 2, 52, 4, {2026, 12, 20}, {15, 0});
        Line(1004, 1, 11, 1, 40, 0);
        Line(1004, 2, 13, 1, 5, QVariant()); // null cost
        // Counted nowhere.
        Sale(1005, 1, 50, 1, {2026, 12, 6}, {10, 0}, "EXCLUIDO", "S");
        // This line and the next four have a cost, so they cannot disturb the count of products
        // without cost. Their amounts differ, so a wrong total hints at which row slipped in.
        Line(1005, 1, 10, 1, 50, 2);
        Sale(1006, 1, 50, 1, {2026, 12, 6}, {10, 0}, "BO_ORCAMENTO", "S");
        Line(1006, 1, 10, 1, 60, 2);
        Sale(1007, 1, 50, 1, {2026, 12, 6}, {10, 0}, "ENTRADA_SAIDA", "ENTRADA");
        Line(1007, 1, 10, 1, 70, 2);
        Sale(1008, QVariant(), 50, 1, {2026, 12, 6}, {10, 0});
        Line(1008, 1, 10, 1, 80, 2);
        Sale(1009, 0, 50, 1, {2026, 12, 6}, {10, 0});
        Line(1009, 1, 10, 1, 90, 2);
        Sale(1010, 1, 50, 1, {2027, 1, 1}, {0, 0}); // midnight after the last day
        Line(1010, 1, 10, 1, 99, 0);
        // Outside December and without cost: the cost correction for December must leave this line
        // at 0.
        Sale(1011, 1, 50, 1, {2026, 11, 30}, {12, 0}); // the month before, without cost
        Line(1011, 1, 11, 1, 5, 0);

        // Cash, card and cheque with change: 20 - 4,50 + 10 + 10 = 35,50.
        Instalment(
            1, 1001, 1, {2026, 12, 5}, 35.50, QDateTime({2026, 12, 5}, {10, 5}),
            {{"VL_REC_DINHEIRO", 20}, {"VL_TROCO_DINHEIRO", 4.5}, {"VL_CARTAO_CREDITO", 10}, {"VL_REC_CHEQUE", 10}});
        // The receipts tree is summed from the movements, while the receipts chart is checked
        // against the instalments. Both have to carry the same amount for the two to agree.
        Movement("CAIXA", 1, 1001, 1, 1, 50, 35.50);
        Instalment(2, 1002, 2, {2026, 12, 10}, 27.33, QVariant(), {}); // due, nothing received
        Instalment(3, 1003, 3, {2026, 12, 31}, 12.34, QDateTime({2026, 12, 31}, {23, 59, 30}),
                   {{"VL_REC_DEPOSITO", 12.34}});
        // The sale was made at register 2, the money entered at register 1. User 50 therefore has
        // 35,50 + 12,34 = 47,84 there.
        Movement("CAIXA_BANCO", 3, 1003, 1, 1, 50, 12.34);
        // Sold on the 20th and paid on the 21st, which separates what was received from what was
        // received on the day of the sale.
        Instalment(4, 1004, 4, {2026, 12, 20}, 40, QDateTime({2026, 12, 21}, {9, 0}), {{"VL_REC_BANCO", 40}});
        Movement("CAIXA_BANCO", 4, 1004, 1, 3, 52, 40); // a register with bank movements only
        // Marked as excluded, as is its movement. The amount is large enough to be obvious in a
        // total if either were counted.
        Instalment(5, 1004, 4, {2026, 12, 20}, 1000, QDateTime({2026, 12, 21}, {9, 0}),
                   {{"VL_REC_DINHEIRO", 1000}, {"USUARIO_EXCLUIU", 1}});
        Movement("CAIXA", 5, 1004, 1, 3, 52, 1000, 1);
    }
    void TearDown() override { t_.reset(); }

    // Valid only between SetUp and TearDown, since it dereferences t_.
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }
    // A sum over no rows is null and reads as 0 here.
    rtl::Currency Money(const QString& sql) { return rtl::Currency(Value(sql).toDouble()); }

    void Product(int code, const QString& name, int group, double cost, const QVariant& vasilhame = {},
                 const QVariant& qtRef = {})
    {
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_TIPOITEM, CODIGO_GRUPO, CUSTO, "
             "COD_VASILHAME, "
             "PROD_QTREFERENCIADA) VALUES (?, ?, 'ATIVO', 'MERCADORIA PARA REVENDA', ?, ?, ?, ?)",
             {code, name, group, cost, Null(vasilhame, QMetaType::Int), Null(qtRef, QMetaType::Double)});
    }
    void Sale(int nota, const QVariant& ecf, int user, int customer, QDate day, QTime time, const QString& column = {},
              const QVariant& value = {})
    {
        // The defaults make a countable sale: an outgoing one that is not a quote.
        QString cols = "NOTA_FISCAL, ECF_CODIGO, USUARIO_CODIGO, COD_CLIENTE, DT_VENDA, ENTRADA_SAIDA, BO_ORCAMENTO";
        QString marks = "?, ?, ?, ?, ?, 'SAÍDA', 'N'";
        QVariantList values{nota, Null(ecf, QMetaType::Int), user, customer, QDateTime(day, time)};
        Exec("INSERT INTO VENDA (" + cols + ") VALUES (" + marks + ")", values);
        // Written by a separate UPDATE because the column may already be in the INSERT list, as
        // BO_ORCAMENTO is, and cannot be named there twice. The name is joined into the text,
        // since a parameter cannot stand for a column.
        if (!column.isEmpty()) Exec("UPDATE VENDA SET " + column + " = ? WHERE NOTA_FISCAL = ?", {value, nota});
    }
    void Line(int nota, int line, int product, double qty, double sold, const QVariant& cost,
              const QString& column = {}, const QVariant& value = {})
    {
        // The unit price is derived from the line total, 27.33 / 3 = 9.11 for sale 1002, so qty
        // must not be 0.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, QTDE, VL_UNIT, VL_VENDIDO, VL_CUSTO) "
             "VALUES (?, ?, ?, ?, ?, ?, ?)",
             {nota, line, product, qty, sold / qty, sold, Null(cost, QMetaType::Double)});
        if (!column.isEmpty())
            Exec("UPDATE VENDAITEM SET " + column + " = ? WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?",
                 {value, nota, line});
    }
    void Instalment(int key, int nota, int customer, QDate sold, double value, const QVariant& paid,
                    const std::vector<std::pair<QString, QVariant>>& columns)
    {
        // PARCELA is fixed at 1 and the key also serves as RECTO_CODIGO, which Movement repeats:
        // an instalment and its movement are written with the same key.
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, RECTO_CODIGO, DT_VENDA, DT_PGTO, "
             "VL_PARCELA) VALUES (?, ?, ?, 1, ?, ?, ?, ?)",
             {key, nota, customer, key, QDateTime(sold, QTime(10, 0)), Null(paid, QMetaType::QDateTime), value});
        for (const auto& [column, v] : columns)
            Exec("UPDATE RECEBER SET " + column + " = ? WHERE REC_CODIGO = ?", {v, key});
    }
    void Movement(const QString& table, int key, int nota, int parcela, int ecf, int user, double credit,
                  const QVariant& excluded = {})
    {
        // The two movement tables differ in the name of their key column; the other columns
        // written here are the same.
        const QString pk = table == "CAIXA" ? "COD_CAIXA" : "COD_CAIXA_BANCO";
        Exec("INSERT INTO " + table + " (" + pk +
                 ", NOTA_FISCAL, PARCELA, RECTO_CODIGO, ECF_CODIGO, USUARIO_CODIGO, CREDITO, USUARIO_EXCLUIU) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {key, nota, parcela, key, ecf, user, credit, Null(excluded, QMetaType::Int)});
    }
    static QVariant Null(const QVariant& v, QMetaType::Type type)
    {
        // An invalid QVariant has no type. It is replaced by a null that carries the column's
        // type, and a valid value passes unchanged.
        return v.isValid() ? v : QVariant(QMetaType(type));
    }

    static ResumoVendasSql::TOpcoes December()
    {
        ResumoVendasSql::TOpcoes o;
        o.Inicio = QDate(2026, 12, 1);
        // The last day itself, included in the period: the sale at 23:59 on the 31st counts.
        o.Fim = QDate(2026, 12, 31);
        return o;
    }
    // The statement prepared on a query of the fixture.
    std::unique_ptr<TQuery> Open(const ResumoVendasSql::TComando& c)
    {
        // The query works on the fixture's database, so the caller must let go of it before
        // TearDown. A local variable of the test body does.
        auto q = std::make_unique<TQuery>(&db());
        ResumoVendasModelos::Prepara(*q, c);
        q->Open();
        return q;
    }

    std::unique_ptr<TestDatabase> t_;
};
