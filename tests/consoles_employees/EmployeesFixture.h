/*
 * Gives each test a database of its own and short helpers that insert just the columns the
 * employee consoles' tests need. SetUp creates the database and every helper reaches it through
 * db(), so a derived SetUp must call this one before adding rows.
 */
#pragma once
// A real test database per test, with helpers for employees, departments, vehicles and sales.

#include "core/principalU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/TestingMain.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

class EmployeesTest : public vcltest::TScreenTest {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    // Hooks are global to the process, so they are reset here or one test's hooks would reach the
    // next.
    void TearDown() override
    {
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // Dereferences t_, so it is valid only after SetUp.
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }
    std::unique_ptr<TestDatabase> t_;

    // A null that still carries the string type, for binding NULL to a parameter.
    static QVariant Null() { return QVariant(QMetaType(QMetaType::QString)); }

    void AddEmployee(int code, const QString& name, const QString& status = "ATIVO",
                     const QVariant& department = Null(), const QVariant& location = Null(),
                     const QString& job = QString(), const QString& nickname = QString())
    {
        Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS, COD_DEPARTAMENTO, LOCALTRABALHO, "
             "FUNC_CARGO, "
             "APELIDO) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {code, name, status, department, location, job, nickname});
    }
    void AddDepartment(int code, const QString& name)
    {
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (?, ?)", {code, name});
    }
    // The key comes from the generator, unlike the other helpers, so keep the returned code. Plate
    // and chassis are variants so that a test can leave them NULL.
    int AddVehicle(const QString& description, const QString& maker, const QString& model, const QVariant& plate,
                   const QVariant& chassis = Null())
    {
        const int code = int(db().GenId("GEN_VEIC_ID"));
        Exec("INSERT INTO CAD_VEIC (VEIC_CODIGO, VEIC_DESCRICAO, VEIC_FABRICANTE, VEIC_MODELO, VEIC_PLACA, "
             "VEIC_CHASSIS, VEIC_STATUS, "
             "VEIC_TP_PROP_VEIC) VALUES (?, ?, ?, ?, ?, ?, 'ATIVO', 'PRÓPRIO')",
             {code, description, maker, model, plate, chassis});
        return code;
    }
    void AddSale(int number, const QString& when, const QString& direction = "SAÍDA")
    {
        Exec("INSERT INTO VENDA (NOTA_FISCAL, DT_VENDA, ENTRADA_SAIDA) VALUES (?, ?, ?)", {number, when, direction});
    }
    // The defaults, 1 and 7, differ so that swapped PC_COMISSAO and COMISSAO show.
    void AddItem(int sale, int line, int employee, const QString& type, double percent = 1, double commission = 7)
    {
        Exec(
            "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_FUNCIONARIO, TIPOVENDAITEM, PC_COMISSAO, COMISSAO) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {sale, line, employee, type, percent, commission});
    }
};
