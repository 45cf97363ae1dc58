#pragma once
// A point-of-sale station over a fresh test database: the data modules, a logged cashier, the
// station row of register 1, a few products, and the screen created as the main window opens it.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SaleLines.h"
#include "tests/core/CoreFixture.h"

#include <memory>

class PosTest : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig({"NR_CAIXA=1"});
        st.Open();
        dadosF->RegisterNumber = "1";
        dadosF->ReopenECF();
        main = std::make_unique<TprincipalF>();
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (1, 'CONSUMIDOR', 'ATIVO')");
        st.Exec("UPDATE EMPRESA SET EMPRESA_COD_CONSUMIDOR = 1, COD_CFOP = '5.102', EMPRESA_RAMOATIVIDADE = 'MERCADO', "
                "EMPRESA_CAIXAZERAAUTOMATICO = 'N'");
        ReloadCompany();
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, PRODUTOS, USUARIOS_BUSCAPDV) VALUES (50, "
                "'CAIXA', 'ATIVO', 'N', 'S', 'S')");
        dadosF->UserCode = 50;
        dadosF->UserLogin = "CAIXA";
        dadosF->OpenUsuarios("CAIXA");
        Product(1, 45, "789100000001", "ARROZ 5KG", 20.0, 100);
        Product(2, 2000045, "", "QUEIJO KG", 30.0, 50);
        Product(3, 10001, "789100010001", "FEIJAO", 8.5, 40);
    }
    void TearDown() override
    {
        screen.reset();
        main.reset();
        // Screens a test registered stay registered for the next test of the process otherwise.
        PrincipalScreens::Reset();
        vcltest::TScreenTest::TearDown();
    }
    void ReloadCompany()
    {
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
    }
    void Company(const QString& setSql)
    {
        st.Exec("UPDATE EMPRESA SET " + setSql);
        ReloadCompany();
    }
    void Station(const QString& setSql)
    {
        st.Exec("UPDATE CAD_ECF SET " + setSql + " WHERE ECF_CODIGO = 1");
        dadosF->ReopenECF();
    }
    void Product(int key, int code, const QString& barcode, const QString& name, double price, double stock,
                 const QString& kind = "MERCADORIA PARA REVENDA", const QString& status = "ATIVO")
    {
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, STATUS, "
                "VALOR_FIXO, UNIDADE, "
                "PROD_TIPOITEM, QT_UND) VALUES (?, ?, ?, ?, ?, ?, ?, 'S', 'UN', ?, 1)",
                {key, code, barcode.isEmpty() ? QVariant() : QVariant(barcode), name, price, stock, status, kind});
    }
    double Stock(int product)
    {
        return st.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = ?", {product}).toDouble();
    }
    QVariant Sale(const QString& column)
    {
        return st.Value("SELECT " + column + " FROM VENDA WHERE NOTA_FISCAL = ?", {screen->CurrentSale()});
    }
    int Lines()
    {
        return st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {screen->CurrentSale()}).toInt();
    }

    // The screen as the main window opens it, shown, with its start-up run (the cash session is
    // opened when asked).
    TcadVendaMercadoF& Open(bool openCash = true)
    {
        screen = std::make_unique<TcadVendaMercadoF>(nullptr);
        screen->TerminateProgram = [this] { ++terminated; };
        vcltest::ExpectDialog("Seu caixa esta fechado! Deseja abrir um caixa agora?", openCash ? mrYes : mrNo);
        screen->FormPaint(screen.get());
        vcltest::ShowForm(screen.get());
        return *screen;
    }
    // Types a code (and a quantity first when given) and presses Enter in the code field.
    void Ring(const QString& code, const QString& quantity = QString())
    {
        if (!quantity.isEmpty()) screen->suiDBEdit2->SetText(quantity);
        screen->suiEdit1->SetFocus();
        screen->suiEdit1->SetText(code);
        vcltest::PressKey(screen->suiEdit1, VK_RETURN);
    }
    // Cancels the last line of a product through the cancel routine, and the screen shows its result.
    void CancelLine(int product)
    {
        TDataSet& items = *screen->tbItens;
        for (items.Last(); !items.Bof() && items.FieldByName("COD_PRODUTO")->AsInteger() != product;) items.Prior();
        ASSERT_EQ(items.FieldByName("COD_PRODUTO")->AsInteger(), product);
        const SaleLines::TLineResult result = SaleLines::CancelLine(
            *screen->BancoDefault, screen->CurrentSale(), screen->tbItens->FieldByName("COD_VENDAITEM")->AsInteger(),
            dadosF->CancelReason, screen->LineSettings(), screen->LineStation());
        ASSERT_TRUE(result.Stored()) << result.Message.toStdString();
        screen->ShowStoredLines(result);
    }

    TStation st;
    std::unique_ptr<TprincipalF> main;
    std::unique_ptr<TcadVendaMercadoF> screen;
    int terminated = 0;
};
