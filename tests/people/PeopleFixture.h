/*
 * Gives each test its own database and short helpers that fill and query it. SetUp stores the new
 * database in t_, and db(), Exec and Value all reach it through that pointer, so a derived fixture
 * must run PeopleTest::SetUp before using them. The Add helpers write through Exec with bound
 * values, so a quote in a name such as D'AVILA needs no escaping. Rows inserted by one test are
 * not seen by another, which lets tests reuse fixed customer codes.
 */
#pragma once
// A real test database with about a dozen customers (club cards, dependants, phones, credit),
// employees and departments, and the screen-test support.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/TestingMain.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

class PeopleTest : public vcltest::TScreenTest {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }
    std::unique_ptr<TestDatabase> t_;

    // A date `days` from today, as the database takes it.
    static QString Day(int days) { return rtl::FormatDateTime("yyyy-mm-dd", rtl::IncDay(rtl::Date(), days)); }

    // extraColumns is a comma-separated list that must name as many columns as extraValues has
    // entries, because one mark is added per value. FANTASIA with one value gives six columns and
    // the marks ?, ?, ?, 'S', 'N', ?.
    void AddCustomer(int code, const QString& name, const QString& status = "ATIVO",
                     const QString& extraColumns = QString(), const QVariantList& extraValues = {})
    {
        QString columns = "COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CLI_SN, CLI_FOR_SN";
        QString marks = "?, ?, ?, 'S', 'N'";
        if (!extraColumns.isEmpty()) {
            columns += ", " + extraColumns;
            for (int i = 0; i < extraValues.size(); ++i) marks += ", ?";
        }
        Exec("INSERT INTO CLIENTES (" + columns + ") VALUES (" + marks + ")",
             QVariantList{code, name, status} + extraValues);
    }
    void AddCard(int customer, const QString& passport, const QVariant& validity, const QString& nb = "N",
                 const QString& contract = QString())
    {
        // An empty contract or passport is bound as a typed null, so the column holds NULL and not
        // an empty string.
        Exec("INSERT INTO CAD_CARTEIRINHA (COD_CLIENTE, CARTEIRINHA_NB, CARTEIRINHA_CONTRATO, CARTEIRINHA_PASSAPORTE, "
             "CARTEIRINHA_VALIDADE) VALUES (?, ?, ?, ?, ?)",
             {customer, nb, contract.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(contract),
              passport.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(passport), validity});
    }
    void AddDependant(int holder, int dependant)
    {
        Exec("INSERT INTO CAD_DEPENDENTESCLUB (COD_CLIENTE, COD_CLIENTE_DEP) VALUES (?, ?)", {holder, dependant});
    }

    // The lookup's customers: what each one is there to show is in its name or in the tests.
    void AddLookupCustomers()
    {
        AddCustomer(1, "ANA PAULA", "ATIVO", "FANTASIA, CARTAO_CODIGO, CELULAR, TELEFONE_RESIDENCIAL, CLI_CREDITO",
                    {"ANINHA", "12", "(11)99999-0001", "(11)3333-0001", 150.5});
        AddCustomer(2, "BRUNO LIMA", "ATIVO", "COMANDA_NUMERO, TELEFONE_RESIDENCIAL", {"125", "(11)3333-0002"});
        AddCustomer(3, "CARLA DIAS");
        AddCard(3, "1299", Day(30));
        AddCustomer(4, "DANIEL ROCHA", "ATIVO", "CPF_CNPJ", {"98712345600"});
        AddCustomer(5, "EDUARDO NUNES", "ATIVO", "CPF_CNPJ", {"55566677788"});
        AddCustomer(6, "12 IRMÃOS LTDA");
        // AddCustomer writes the role flags as constants, so a supplier that is not a customer
        // needs this update after the insert.
        Exec("UPDATE CLIENTES SET CLI_CLI_SN = 'N', CLI_FOR_SN = 'S' WHERE COD_CLIENTE = 6");
        AddCustomer(7, "FABIO MOTA", "ATIVO", "FANTASIA", {"12 DE OUTUBRO"});
        AddCustomer(8, "GABRIELA COSTA");
        AddCard(8, QString(), Day(-200), "S", "1234");
        AddCustomer(9, "HELENA 12");
        AddCustomer(10, "IGOR ANTIGO", "INATIVO", "CARTAO_CODIGO", {"12"});
        AddCustomer(11, "D'AVILA MARCOS");
        AddCustomer(12, "JOSÉ DA SILVA");
    }
};
