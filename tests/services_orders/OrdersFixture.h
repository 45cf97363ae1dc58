/*
 * Gives a test its own database and short ways to fill and read it. SetUp creates the database and
 * the helpers reach it through db(), so a derived fixture that overrides SetUp must call this one
 * before it inserts anything. Exec and Value pass SQL with bound parameters, while Rows turns a
 * whole result into text lines for comparison.
 */
#pragma once
// A real test database per test, with helpers for orders, items, customers and fleet vehicles.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

class OrdersTest : public ::testing::Test {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }
    // Returns a line for a row, its cells joined by " | ". Lines follow the query's order, so a
    // comparison of several rows needs an ORDER BY.
    QStringList Rows(const QString& sql)
    {
        TQuery q(&db());
        q.SQL.SetText(sql);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) {
            QStringList cells;
            for (int i = 0; i < q.FieldCount(); ++i) cells << q.Fields(i)->Value().toString();
            out << cells.join(" | ");
        }
        return out;
    }
    // The entry date is fixed and no customer or department is set.
    void AddOrder(int number) { Exec("INSERT INTO OS (NR_OS, DT_ENTRADA) VALUES (?, '2026-01-05')", {number}); }
    void AddCustomer(int code, const QString& name)
    {
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (?, ?, 'ATIVO')", {code, name});
    }
    void AddProduct(int code, const QString& name, const QString& vulgar = QString(),
                    const QString& barcode = QString())
    {
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NOME_VULGAR, COD_BARRAS, STATUS) VALUES (?, ?, ?, ?, "
             "'ATIVO')",
             {code, name, vulgar, barcode});
    }
    // Two cities, departments 1 "GERAL" and 2 "OFICINA", customers 1 and 2 (the console lists only
    // orders with a department, a customer and the customer's city).
    void Places()
    {
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, NOME_MUNICIPIO) VALUES (4106902, 'CURITIBA')");
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, NOME_MUNICIPIO) VALUES (4113700, 'LONDRINA')");
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'GERAL')");
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (2, 'OFICINA')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, COD_IBGE) VALUES (1, 'JOSE DA SILVA', "
             "'ATIVO', 4106902)");
        // The doubled quote is SQL's escape: the stored name is MARIA O'NEIL.
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, COD_IBGE) VALUES (2, 'MARIA O''NEIL', "
             "'ATIVO', 4113700)");
    }
    // Owns the database; db() is valid from SetUp until the fixture is destroyed.
    std::unique_ptr<TestDatabase> t_;
};
