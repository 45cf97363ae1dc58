/*
 * Builds a small sales database and runs the browser's search statement against it without any
 * screen. A test adds documents, products and items, takes the choices from Options and changes
 * what it needs, then passes them to Rows, which has PesqVendaRules build the statement and
 * PesqVendaDados prepare the query. Everything goes through the one database in t_, which exists
 * from SetUp to TearDown. Documents and searches share a fixed day, so results do not depend on
 * the computer's clock.
 */
#pragma once
// A real test database with documents of every mode and state for the browser's search.

#include "consoles/browser/PesqVendaDados.h"
#include "consoles/browser/PesqVendaRules.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/TestingMain.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <set>

class BrowserDataTest : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        Exec(
            "INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, USUARIOS_PROPRIAVENDA) VALUES (50, 'GERENTE', 'ATIVO', 'S')");
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, USUARIOS_PROPRIAVENDA) VALUES (51, 'VENDEDOR', 'ATIVO', "
             "'N')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (1, 'CONSUMIDOR', 'ATIVO')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CPF_CNPJ) VALUES (2, 'MARIA JOSÉ', 'ATIVO', "
             "'98765432100')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (5555, 'PEDRO', 'ATIVO')");
    }
    void TearDown() override
    {
        t_.reset();
        vcltest::TScreenTest::TearDown();
    }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }

    // A document; `extra` names one more column and its value.
    void Doc(int key, const QString& statusNota, int customer = 2, int user = 50, const QString& extraColumn = {},
             const QVariant& extraValue = {}, const QString& bo = "N")
    {
        // Columns, marks and values must keep the same order. ENTRADA_SAIDA is written as a
        // literal, so the seven columns take only six values, and the extra column goes last in
        // all three.
        QString cols = "NOTA_FISCAL, COD_CLIENTE, DT_VENDA, USUARIO_CODIGO, ENTRADA_SAIDA, BO_ORCAMENTO, STATUS_NOTA";
        QString marks = "?, ?, ?, ?, 'SAÍDA', ?, ?";
        QVariantList values{key, customer, Now(), user, bo, statusNota};
        if (!extraColumn.isEmpty()) {
            cols += ", " + extraColumn;
            marks += ", ?";
            values << extraValue;
        }
        Exec("INSERT INTO VENDA (" + cols + ") VALUES (" + marks + ")", values);
    }
    void Product(int code, int apto, const QString& size = "5M")
    {
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_APTO, PROD_TAMANHO) VALUES (?, ?, 'ATIVO', "
             "?, ?)",
             {code, QStringLiteral("PRODUTO %1").arg(code), apto, size});
    }
    void Item(int doc, int line, int product, int os, const QVariant& fim = {}, const QString& kind = "ENT")
    {
        // Without an end the item gets a null that still carries the date-time type, so FIM is
        // stored empty.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_VENDIDO, "
             "INICIO, "
             "FIM, VENDAITEM_OS, VENDAITEM_TIPO_RETIRADA) VALUES (?, ?, ?, 'LOCAÇÃO', 1, 10, 10, ?, ?, ?, ?)",
             {doc, line, product, Now(), fim.isValid() ? fim : QVariant(QMetaType(QMetaType::QDateTime)), os, kind});
    }
    static QDateTime Now() { return QDateTime(QDate(2026, 12, 10), QTime(10, 0)); }

    // Starts from user 50, the default author in Doc, who may see all sales. The same line of
    // business fills both fields; a test that needs them to differ changes one afterwards.
    PesqVendaRules::TOpcoes Options(const QString& ramo = "COMÉRCIO")
    {
        PesqVendaRules::TOpcoes o;
        o.Ramo = ramo;
        o.RamoEmpresa = ramo;
        o.Usuario = 50;
        o.VeTodasVendas = true;
        o.Hoje = QDate(2026, 12, 10);
        return o;
    }
    // The statement opened; its rows as "REFERENCIA" or "REFERENCIA/COD_VENDAITEM".
    std::set<QString> Rows(const PesqVendaRules::TOpcoes& o, bool items = false)
    {
        TQuery q(&db());
        PesqVendaDados::Prepara(q, PesqVendaRules::Monta(o));
        q.Open();
        std::set<QString> out;
        for (q.First(); !q.Eof(); q.Next()) {
            QString key = q.FieldByName("REFERENCIA")->AsString();
            if (items) key += "/" + q.FieldByName("COD_VENDAITEM")->AsString();
            out.insert(key);
        }
        return out;
    }
    std::unique_ptr<TestDatabase> t_;
};
