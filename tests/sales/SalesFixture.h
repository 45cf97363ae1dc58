#pragma once
// A station with the data modules and the main window over a fresh test database, a logged user
// and a company of a chosen line of business, for the document screen's tests.

#include "core/principalU.h"
#include "platform/vcl/TestingMain.h"
#include "sales/CadVendaItemU.h"
#include "sales/CadVendaU.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/SaleScreens.h"

#include <memory>

// The screen's header asked and written as the screen does.
using testsupport::GiveUpHeader;
using testsupport::HeaderState;
using testsupport::THeaderState;
using testsupport::WriteHeader;

class SalesScreenTest : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        dadosF->RegisterNumber = "01";
        main = std::make_unique<TprincipalF>();
        st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (1, 'CONSUMIDOR', 'ATIVO')");
    }
    void TearDown() override
    {
        screen.reset();
        main.reset();
        // The line form lives as long as the program and is bound to this test's database.
        delete CadVendaItemF;
        // Screens a test registered stay registered for the next test of the process otherwise.
        PrincipalScreens::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // The logged user, with or without the right to add documents.
    void LogIn(const QString& includeRight = "S", const QString& restricted = "N")
    {
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, INCLUIR_VENDA, USARIOS_RESTRITO) "
                "VALUES (50, 'CAIXA', 'ATIVO', 'N', ?, ?)",
                {includeRight, restricted});
        dadosF->UserLogin = "CAIXA";
        dadosF->OpenUsuarios("CAIXA");
    }
    void Business(const QString& line)
    {
        st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = ?", {line});
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
    }
    void Document(int key, const QString& statusNota = "VENDA")
    {
        st.Exec(
            "INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, COD_DEPARTAMENTO, COD_CFOP, USUARIO_CODIGO, "
            "ENTRADA_SAIDA, BO_ORCAMENTO, STATUS_NOTA) VALUES (?, ?, 1, CURRENT_TIMESTAMP, 1, '5.102', 50, 'SAÍDA', "
            "'N', ?)",
            {key, key, statusNota});
    }
    void Line(int document, int code)
    {
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_VENDIDO) VALUES (?, ?, "
                "?, 1, 10, 10)",
                {document, code, QStringLiteral("ITEM %1").arg(code)});
    }
    // The instance as the start-up makes it: created, its datasets opened once.
    // db: another station's connection (the data module's when null).
    TcadVendaF& Screen(TDatabase* db = nullptr)
    {
        screen = std::make_unique<TcadVendaF>(nullptr, db);
        cadVendaF = screen.get();
        screen->OpenDataSets();
        return *screen;
    }

    TStation st;
    std::unique_ptr<TprincipalF> main;
    std::unique_ptr<TcadVendaF> screen;
};
