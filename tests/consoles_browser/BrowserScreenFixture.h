#pragma once
// A station over a fresh test database with the browser made as the main window makes it, in the
// generic mode of a shop, and a logged cashier who is not a supervisor.

#include "consoles/browser/PesqVendaPedidos.h"
#include "consoles/browser/pesqVendaU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRPrinter.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "sales/CadVendaItemU.h"
#include "sales/CadVendaU.h"
#include "sales/SalesScreens.h"
#include "tests/support/SaleScreens.h"
#include "tests/support/Station.h"

#include <gtest/gtest.h>

#include <memory>

class BrowserActions : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        dadosF->RegisterNumber = "01";
        dadosF->PrinterRegisterNumber.clear();
        main = std::make_unique<TprincipalF>();
        st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (2, 'JULIANA PRADO', 'ATIVO')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, USUARIOS_PROPRIAVENDA) VALUES (50, 'CAIXA', "
                "'ATIVO', 'N', 'S')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR) VALUES (77, 'GERENTE', 'ATIVO', 'S')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR) VALUES (52, 'ANTIGO', 'INATIVO', 'N')");
        dadosF->UserLogin = "CAIXA";
        dadosF->UserCode = 50;
        dadosF->OpenUsuarios("CAIXA");
        LineOfBusiness(QStringLiteral("COMÉRCIO"));
    }
    // The company's line of business ("CAÇAMBAS", "HOTEL" ...), as the station reads it.
    void LineOfBusiness(const QString& line)
    {
        st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = ?", {line});
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
    }
    // A container of a rental company: product and unit number `unit`, of `size`.
    void ContainerUnit(int unit, const QString& size, bool occupied)
    {
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_APTO, PROD_TAMANHO, PROD_APTO_OCUPADO) "
                "VALUES (?, ?, 'ATIVO', ?, ?, ?)",
                {unit, QStringLiteral("CACAMBA %1").arg(unit), unit, size,
                 occupied ? QStringLiteral("S") : QStringLiteral("N")});
    }
    // An open rental of the customer, entered by the cashier.
    void OpenRental(int sale, int quote, const QDateTime& when)
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NR_ORCAMENTO, COD_CLIENTE, DT_VENDA, USUARIO_CODIGO, ENTRADA_SAIDA, "
                "BO_ORCAMENTO, STATUS_NOTA, TOTAL_LIQUIDO) VALUES (?, ?, 2, ?, 50, 'SAÍDA', 'S', 'ORÇAMENTO', 0)",
                {sale, quote, when});
    }
    void TearDown() override
    {
        SetPreviewHook(nullptr);
        delete pesqVendaF;
        testsupport::CloseSaleScreens();
        main.reset();
        PrincipalScreens::Reset();
        SalesScreens::BrowserRequest() = {};
        vcltest::TScreenTest::TearDown();
    }
    void Document(int key, const QString& statusNota, int user = 50, const QString& extra = {})
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, COD_DEPARTAMENTO, USUARIO_CODIGO, "
                "ENTRADA_SAIDA, BO_ORCAMENTO, "
                "STATUS_NOTA, TOTAL_LIQUIDO) VALUES (?, ?, 2, CURRENT_TIMESTAMP, 1, ?, 'SAÍDA', 'N', ?, 10)",
                {key, key, user, statusNota});
        if (!extra.isEmpty()) st.Exec("UPDATE VENDA SET " + extra + " WHERE NOTA_FISCAL = ?", {key});
    }
    // The browser listing the customer's documents; with `clock`, its month tree and searches
    // take that clock's day.
    TpesqVendaF& Browser(const std::function<QDateTime()>& clock = {})
    {
        PesqVendaPedidos::RegisterScreens();
        PrincipalScreens::Open("TpesqVendaF.Create", *main);
        TpesqVendaF& f = *pesqVendaF;
        if (clock) {
            f.Relogio = clock;
            f.Filtros->MontaArvore();
        }
        vcltest::ShowForm(&f);
        vcltest::Type(f.edtPesquisa, "juliana");
        vcltest::PressKey(f.edtPesquisa, VK_RETURN);
        vcltest::FireTimer(f.Timer6);
        EXPECT_TRUE(f.qryLocaliza->Active());
        return f;
    }
    // The browser of the rental company as it opens at 10:00 of 10/12/2026.
    TpesqVendaF& RentalBrowser()
    {
        PesqVendaPedidos::RegisterScreens();
        PrincipalScreens::Open("TpesqVendaF.Create", *main);
        TpesqVendaF& f = *pesqVendaF;
        f.Relogio = [] { return QDateTime(QDate(2026, 12, 10), QTime(10, 0)); };
        vcltest::ShowForm(&f);
        return f;
    }
    void At(TpesqVendaF& f, int sale) { ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA", sale)); }
    void SelectAll(TpesqVendaF& f) { vcltest::PressKey(f.suiDBGrid1, 'A', TShiftState() << ssCtrl); }
    // The queue by sale: "sale:kind:print-only:register".
    QString Fila()
    {
        return st
            .Value("SELECT LIST(T, ',') FROM (SELECT FILA_NOTAFISCAL || ':' || FILA_TIPO || ':' || "
                   "COALESCE(FILA_SOIMPRIME, '-') || ':' "
                   "|| ECF_NRCAIXA AS T FROM CAD_FILA ORDER BY FILA_NOTAFISCAL, FILA_CODIGO)")
            .toString();
    }
    QString Column(const char* column)
    {
        return st
            .Value(QStringLiteral(
                       "SELECT LIST(T, ',') FROM (SELECT NOTA_FISCAL || ':' || COALESCE(%1, '-') AS T FROM VENDA "
                       "ORDER BY NOTA_FISCAL)")
                       .arg(QLatin1String(column)))
            .toString();
    }
    TStation st;
    std::unique_ptr<TprincipalF> main;
};

// The browser of a container rental company ("CAÇAMBAS"), its rentals opened at 8:00 of 9/12/2026.
class RentalActions : public BrowserActions {
protected:
    void SetUp() override
    {
        BrowserActions::SetUp();
        LineOfBusiness(QStringLiteral("CAÇAMBAS"));
    }
    // Rental 300 (quote 4410) and its container 12 of size 5M, out, with the driver JOAO (9).
    void RentalOfJoao()
    {
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (9, 'JOAO')");
        ContainerUnit(12, QStringLiteral("5M"), true);
        OpenRental(300, 4410, kInicio);
    }
    // The rental browser as it opens, listing `rows` rows.
    TpesqVendaF& RentalListing(int rows)
    {
        TpesqVendaF& f = RentalBrowser();
        if (!f.qryLocaliza->Active() || f.qryLocaliza->RecordCount() != rows) ADD_FAILURE() << "the rental list";
        return f;
    }
    const QDateTime kInicio{QDate(2026, 12, 9), QTime(8, 0)};
};
