// The sale item form driven from the document screen against a real database: commissions and
// their typing lock, the tax codes of a line and the exits of the tax fields, the purchase
// panel's calculator, units and swapped side, selling at cost after the master password, the
// presets of the quick sale and the hotel and rental screens, the key rules and the side
// buttons.

#include "SalesFixture.h"
#include "catalog/cadMaterialU.h"
#include "catalog/cadUltimasComprasU.h"
#include "core/SenhaMasterU.h"
#include "core/SenhaTecladoRules.h"
#include "db/Security.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaItemU.h"
#include "sales/SalesScreens.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

namespace IR = CadVendaItemRules;

// Every test follows one path: Editing opens a document screen with the line form attached,
// ExpectModal queues a callback, and a click on the screen opens the line form, which runs that
// callback while it is modal. The checks inside the lambda therefore run during the click, not
// where they are written. Close then drops whatever is still being edited.
class SaleItemPanels : public SalesScreenTest {
protected:
    // The base set-up comes first because the login and every statement below work on the database
    // and globals it prepares.
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        // The four CFOPs and eight CSTs all differ, so a tax code found on a line tells which
        // company column was picked. For example 6.404 with 70 can only come from the out-of-state
        // substitution columns of the normal regime.
        st.Exec("UPDATE EMPRESA SET CRT = '3 - REGIME NORMAL', EMPRESA_CONTROLA_COMISSAO = 'S', ESTADO = 'SP', "
                "COD_CFOP = '5.102', COD_CFOP_SBST = '5.405', COD_CFOP_VENDA_FORA = '6.102', "
                "COD_CFOP_VENDA_FORA_SBST = '6.404', CST_VENDA = '102', CST_VENDA_REGIMENORMAL = '00', "
                "CST_VENDA_SBT = '500', CST_VENDA_SBT_REGIMENORMAL = '60', CST_VENDA_FORA = '101', "
                "CST_VENDA_FORA_REGIMENORMAL = '10', CST_VENDA_FORA_SBT = '201', "
                "CST_VENDA_FORA_SBT_REGIMENORMAL = '70'");
        Business("COMÉRCIO");
        // The rows are chosen for contrast. Group 1 carries a commission of 3 while group 2 has 0,
        // which leaves the employee's own rate in force. Product 1 alone has a stock and a cost,
        // product 3 is sold by M3, and product 4 brings its own CFOP and CST, stored without the
        // dot. City 3304557 leads to RJ and 3550308 to SP, the company's state.
        const char* const rows[] = {
            "INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_COMISSAO) VALUES (1, 'CABOS', 3)",
            "INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_COMISSAO) VALUES (2, 'DIVERSOS', 0)",
            "INSERT INTO CFOP (COD_CFOP) VALUES ('1.102')",
            "INSERT INTO CFOP (COD_CFOP) VALUES ('1.403')",
            "INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS, PC_PRODUTO, PC_SERVICO, "
            "VL_M3) VALUES (1, 'ANA', 'ATIVO', 5, 10, 25)",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, STATUS, CODIGO_GRUPO, "
            "UNIDADE, VALOR_FIXO, VL_VENDA, CUSTO, QT_ESTOQUE) VALUES (1, 101, 'CABO USB', '1001', 'ATIVO', 1, "
            "'UN', 'S', 200, 4, 10)",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, STATUS, CODIGO_GRUPO, "
            "UNIDADE, VALOR_FIXO, VL_VENDA) VALUES (2, 102, 'FIO', '1002', 'ATIVO', 2, 'UN', 'S', 200)",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, STATUS, CODIGO_GRUPO, "
            "UNIDADE, VALOR_FIXO, VL_VENDA) VALUES (3, 103, 'AREIA', '1003', 'ATIVO', 2, 'M3', 'S', 80)",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, STATUS, CODIGO_GRUPO, "
            "UNIDADE, VALOR_FIXO, VL_VENDA, COD_CFOP_DENTRO, CST_DENTRO) VALUES (4, 104, 'PISO', '1004', "
            "'ATIVO', 2, 'UN', 'S', 50, '5405', '60')",
            "INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('33', 'RIO DE JANEIRO', 'RJ')",
            "INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('35', 'SÃO PAULO', 'SP')",
            "INSERT INTO MUNICIPIOS (COD_IBGE, NOME_MUNICIPIO, COD_ESTADO) VALUES (3304557, 'RIO DE JANEIRO', "
            "'33')",
            "INSERT INTO MUNICIPIOS (COD_IBGE, NOME_MUNICIPIO, COD_ESTADO) VALUES (3550308, 'SÃO PAULO', '35')",
        };
        // The literals contain accented names, so they are decoded as UTF-8 before they reach the
        // database.
        for (const char* r : rows) st.Exec(QString::fromUtf8(r));
        // A ceiling far above any amount used in these tests.
        dadosF->MaxDiscount = 1000000.0;
    }
    // The keypad, card and clock hooks may still hold lambdas that captured a test's local
    // variables by reference. They are emptied here because those variables no longer exist once
    // the test body has returned. The line form is deleted before the base class takes down its
    // own objects.
    void TearDown() override
    {
        PrincipalHooks::Reset();
        SalesScreens::CardFeeCalculator() = nullptr;
        SenhaTecladoRules::Clock() = nullptr;
        delete CadVendaItemF;
        SalesScreenTest::TearDown();
    }
    // A stored document opened and put into edit, with the line form attached.
    TcadVendaF& Editing(int key, const QString& direction = "SAÍDA")
    {
        // The document is created and then given its direction before the screen exists, so the
        // screen reads the finished row. Any direction other than "SAÍDA" gets the entry CFOP
        // 1.102.
        Document(key);
        st.Exec("UPDATE VENDA SET ENTRADA_SAIDA = ?, COD_CFOP = ? WHERE NOTA_FISCAL = ?",
                {direction, direction == "SAÍDA" ? "5.102" : "1.102", key});
        TcadVendaF& f = Screen();
        SalesScreens::AttachLineForm(f);
        // The request and the number must be set before the form is shown, as this is how the
        // screen learns which stored document to open. Only afterwards is the header put into
        // edit.
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = key;
        vcltest::ShowForm(&f);
        CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
        return f;
    }
    // The document's customer as the screen's customer list shows it (with the state).
    void Customer(TcadVendaF& f, const QVariant& ibge, const QString& substitute, const QString& simples)
    {
        // The row is updated first and the list reopened after it, since an open query would still
        // show the old customer.
        st.Exec("UPDATE CLIENTES SET COD_IBGE = ?, CLI_SUBSTITUTO = ?, CLI_SIMPLES = ? WHERE COD_CLIENTE = 1",
                {ibge, substitute, simples});
        TQuery* q = f.qryListaClientes;
        q->Close();
        // The state is reached through the city: 3304557 gives state 33 and so RJ. Left joins keep
        // the customer in the list when COD_IBGE is null; the state is then null too, which is the
        // last case of the tax code table.
        q->SQL.SetText("select clientes.*, estados.uf from clientes "
                       "left join municipios on (clientes.cod_ibge = municipios.cod_ibge) "
                       "left join estados on (municipios.cod_estado = estados.cod_estado) "
                       "where clientes.cod_cliente = 1");
        q->Open();
    }
    // Takes a product the way the search list does: search by text, stand on the wanted row, then
    // call the list's data-change handler by hand to carry that row into the line. The null field
    // stands for a change of the whole row. A failed ASSERT leaves only this helper, so the
    // calling test continues; the trace names the search text.
    static void Choose(TCadVendaItemF& item, const QString& text, int product)
    {
        SCOPED_TRACE(text.toStdString());
        item.edtPesquisa->SetText(text);
        item.localiza();
        ASSERT_TRUE(item.qryLocaliza->Locate("COD_PRODUTO", product));
        item.dsLocalizaDataChange(item.dsLocaliza, nullptr);
    }
    static double Num(TDataSet* l, const char* c) { return l->FieldByName(c)->AsFloat(); }
    // Ends a test without storing anything further. An open insert or edit of the line is
    // cancelled first, then the header is given up, and last the line changes still held in the
    // cache are discarded.
    static void Close(TcadVendaF& f)
    {
        if (f.tbVendaItem->State() != dsBrowse) f.tbVendaItem->Cancel();
        GiveUpHeader(*f.tbClientes);
        f.tbVendaItem->CancelUpdates();
    }
};

// Each step reuses the same open line, so the product, the net value and the employee set earlier
// still count in the later checks. With a net of 200, the group's 3 % gives 6 and the employee's 5
// % gives 10.
TEST_F(SaleItemPanels, CommissionsFromTheEmployeeTheGroupAndTypedValues)
{
    TcadVendaF& f = Editing(10);
    QStringList asked;
    bool grant = false;
    // The hook answers true for a refusal, hence the negated flag. It captures the flag by
    // reference, so the test can switch from refusing to granting while the form is open.
    PrincipalHooks::Keypad() = [&](const QString& right, const QString& text) {
        asked << right + " " + text;
        return !grant;
    };
    // These two rates add up to 5 % of the sale. They count only once the commission panel is
    // visible: 200 less 10 leaves a base of 190, and 5 % of that is the 9.5 expected further down.
    WriteHeader(*f.tbClientes, "FUNC_PC_VENDA", 2.0);
    WriteHeader(*f.tbClientes, "FUNC_PC_INDICACAO", 3.0);
    // Queued before the click at the end of the test, because that click does not return until the
    // modal form has closed.
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        TDataSet* l = item.Line();
        // The user without EXCLUIR_VENDA sees both edits locked.
        EXPECT_EQ(item.edtComissao->Color(), clRed);
        // No employee: nothing looked up.
        Choose(item, "CABO", 1);
        EXPECT_DOUBLE_EQ(Num(l, "PC_COMISSAO"), 0);
        l->FieldByName("COD_FUNCIONARIO")->SetAsInteger(1);
        // The employee was set after the product was chosen, so the commission has to be worked
        // out again by hand.
        item.PegaComissao();
        EXPECT_DOUBLE_EQ(Num(l, "PC_COMISSAO"), 3); // the group's 3 % beats the employee's 5 %
        EXPECT_DOUBLE_EQ(Num(l, "COMISSAO"), 6);
        EXPECT_EQ(item.lblComissao->Caption(), "Comissão (%)");
        Choose(item, "FIO", 2);
        // Product 2 belongs to the group with commission 0, which counts as having none, so the
        // employee's product rate applies: 5 % of 200 is 10.
        EXPECT_DOUBLE_EQ(Num(l, "PC_COMISSAO"), 5);
        EXPECT_DOUBLE_EQ(Num(l, "COMISSAO"), 10);
        // The document's own commissions shown: the line's base is what is left of its net.
        f.pnlComissao->SetVisible(true);
        item.PegaComissao();
        EXPECT_DOUBLE_EQ(Num(l, "COMISSAO"), 9.5);
        // Hidden again so that the later amounts are computed on the full net.
        f.pnlComissao->SetVisible(false);
        // Per cubic metre.
        Choose(item, "AREIA", 3);
        // For a product in M3 the rate is the employee's amount per cubic metre and the price
        // plays no part: 2.5 times 25 gives 62.5, whatever the net value is.
        l->FieldByName("QTDE")->SetAsFloat(2.5);
        item.PegaComissao();
        EXPECT_DOUBLE_EQ(Num(l, "PC_COMISSAO"), 25);
        EXPECT_DOUBLE_EQ(Num(l, "COMISSAO"), 62.5);
        EXPECT_EQ(item.lblComissao->Caption(), "R$ po M³");

        // A typed amount gives its rate; on a net of 0 the amount stays with the rate 0.
        Choose(item, "FIO", 2);
        // 15 on a net of 300 is 5 %. A net of 0 gives nothing to divide by, so the rate becomes 0
        // while the typed amount is kept.
        const struct {
            double net, typed, rate, amount;
        } typed[] = {{300, 15, 5, 15}, {0, 15, 0, 15}};
        for (const auto& c : typed) {
            l->FieldByName("VL_VENDIDO")->SetAsFloat(c.net);
            // The amount is put back to 0 before the edit is entered, because entering remembers
            // the value and leaving compares with it. Without this the second case would go from
            // 15 to 15 and count as unchanged.
            l->FieldByName("COMISSAO")->SetAsFloat(0);
            item.edtComissaoEnter(nullptr);
            l->FieldByName("COMISSAO")->SetAsFloat(c.typed);
            item.edtComissaoExit(nullptr);
            EXPECT_DOUBLE_EQ(Num(l, "PC_COMISSAO"), c.rate);
            EXPECT_DOUBLE_EQ(Num(l, "COMISSAO"), c.amount);
        }
        // Leaving it unchanged derives nothing.
        l->FieldByName("PC_COMISSAO")->SetAsFloat(7);
        item.edtComissaoEnter(nullptr);
        item.edtComissaoExit(nullptr);
        EXPECT_DOUBLE_EQ(Num(l, "PC_COMISSAO"), 7);
        // "%" emptied: no rate and no amount.
        l->FieldByName("VL_VENDIDO")->SetAsFloat(200);
        // An emptied rate stays null instead of turning into 0, so an unset rate can still be told
        // from a rate of zero. Only the amount becomes 0.
        l->FieldByName("PC_COMISSAO")->Clear();
        item.edtPcComissaoExit(nullptr);
        EXPECT_TRUE(l->FieldByName("PC_COMISSAO")->IsNull());
        EXPECT_DOUBLE_EQ(Num(l, "COMISSAO"), 0);
        // Without an employee both become 0.
        l->FieldByName("COD_FUNCIONARIO")->Clear();
        // Going from 4 to 5 makes the edit count as changed, so the exit really runs its
        // calculation and finds no employee to credit.
        l->FieldByName("COMISSAO")->SetAsFloat(4);
        item.edtComissaoEnter(nullptr);
        l->FieldByName("COMISSAO")->SetAsFloat(5);
        item.edtComissaoExit(nullptr);
        EXPECT_DOUBLE_EQ(Num(l, "PC_COMISSAO"), 0);
        EXPECT_DOUBLE_EQ(Num(l, "COMISSAO"), 0);

        // The typing lock: a letter goes without asking, a refused digit goes, a granted one
        // unlocks the edit until it is left; a paste keeps the first comma.
        QChar letter('a');
        item.ComissaoKeyPress(item.edtPcComissao, letter);
        EXPECT_TRUE(letter.isNull());
        EXPECT_TRUE(asked.isEmpty());
        QChar digit('5');
        item.ComissaoKeyPress(item.edtPcComissao, digit);
        EXPECT_TRUE(digit.isNull());
        // The entry joins the right that was checked and the text shown to the user, so both are
        // tested with one comparison.
        EXPECT_EQ(asked, QStringList{"EXCLUIR_VENDA ALTERAR COMISSÃO"});
        grant = true;
        l->FieldByName("COD_FUNCIONARIO")->SetAsInteger(1);
        // Character 22 is what Ctrl+V delivers as a key press. The handler writes the clipboard
        // text into the field itself and swallows the key, so the control does not paste the same
        // text a second time.
        Clipboard()->SetAsText("12,5");
        QChar paste(22);
        item.ComissaoKeyPress(item.edtPcComissao, paste);
        EXPECT_TRUE(paste.isNull());
        EXPECT_DOUBLE_EQ(Num(l, "PC_COMISSAO"), 12.5);
        EXPECT_NE(item.edtPcComissao->Color(), clRed);
        // Leaving the edit works out the amount, 12.5 % of the net of 200 being 25, and also puts
        // the lock back. The next change has to ask for the right again.
        item.edtPcComissaoExit(nullptr);
        EXPECT_DOUBLE_EQ(Num(l, "PC_COMISSAO"), 12.5);
        EXPECT_DOUBLE_EQ(Num(l, "COMISSAO"), 25);
        EXPECT_EQ(item.edtPcComissao->Color(), clRed);
        EXPECT_FALSE(item.CommissionUnlocked);
        vcltest::SavePng(&item, "item-venda-comissao");
    });
    // This click opens the line form, and everything in the lambda above happens before it
    // returns.
    f.CadastrarConta1Click(nullptr);
    Close(f);
}

// The stored 8 % matches neither the group's 0 nor the employee's 5 %, so it shows whether opening
// the line recalculated the commission.
TEST_F(SaleItemPanels, AChangedLineKeepsItsRateUntilTheQuantityIsLeft)
{
    TcadVendaF& f = Editing(10);
    st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_BRUTO, DESCONTO, "
            "VL_VENDIDO, COD_PRODUTO, TIPOVENDAITEM, COD_FUNCIONARIO, PC_COMISSAO, COMISSAO) "
            "VALUES (10, 900, 'FIO', 1, 200, 200, 0, 200, 2, 'PRODUTO', 1, 8, 16)");
    // The row was inserted straight into the database while the screen was open, so the screen's
    // line list has to be read again before the line can be edited.
    f.tbVendaItem->Refresh();
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        TDataSet* l = item.Line(); // the form's own row over the line
        EXPECT_DOUBLE_EQ(Num(l, "PC_COMISSAO"), 8);
        // Leaving the quantity looks the rate up afresh: the employee's 5 % replaces the stored 8
        // %, and 16 becomes 10.
        item.suiDBEdit3Exit(nullptr);
        EXPECT_DOUBLE_EQ(Num(l, "PC_COMISSAO"), 5);
        EXPECT_DOUBLE_EQ(Num(l, "COMISSAO"), 10);
    });
    f.AlterarItem1Click(nullptr);
    Close(f);
}

// Two choices run together here. Comparing the customer's state with the company's SP, along with
// the substitution flag, picks the CFOP; the customer's CLI_SIMPLES flag then decides between the
// plain CST column and the REGIMENORMAL one.
TEST_F(SaleItemPanels, TaxCodesOfASaleLineAndTheTaxFields)
{
    TcadVendaF& f = Editing(10);
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        TDataSet* l = item.Line();
        // Between the first two cases only the simples flag changes, and only the CST moves, from
        // 10 to 101. The third turns on substitution, giving 6.404 with 70. The fourth is a
        // customer inside the state, 5.405 with 500. A customer without a city has no state and is
        // treated as one inside it, 5.102 with 00.
        const struct {
            QVariant ibge;
            const char *substitute, *simples, *cfop, *cst;
        } cases[] = {{3304557, "N", "N", "6.102", "10"},
                     {3304557, "N", "S", "6.102", "101"},
                     {3304557, "S", "N", "6.404", "70"},
                     {3550308, "S", "S", "5.405", "500"},
                     {QVariant(), "N", "N", "5.102", "00"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.cfop) + c.cst);
            Customer(f, c.ibge, c.substitute, c.simples);
            Choose(item, "FIO", 2);
            EXPECT_EQ(l->FieldByName("COD_CFOP")->AsString(), c.cfop);
            EXPECT_EQ(l->FieldByName("CST")->AsString(), c.cst);
        }
        // The document's CFOP changed: the line keeps its CFOP, the product's own still applies.
        f.CFOPAlterado = true;
        l->FieldByName("COD_CFOP")->SetAsString("5.949");
        Choose(item, "FIO", 2);
        EXPECT_EQ(l->FieldByName("COD_CFOP")->AsString(), "5.949");
        Choose(item, "PISO", 4);
        EXPECT_EQ(l->FieldByName("COD_CFOP")->AsString(), "5.405");
        EXPECT_EQ(l->FieldByName("CST")->AsString(), "60");
        f.CFOPAlterado = false;
        // Consumption lines are not touched.
        item.ConsumptionMode = true;
        l->FieldByName("COD_CFOP")->SetAsString("5.949");
        item.PegaCST();
        EXPECT_EQ(l->FieldByName("COD_CFOP")->AsString(), "5.949");
        item.ConsumptionMode = false;

        // NCM on product lines only.
        for (const char* ncm : {"", "8471"}) {
            l->FieldByName("NCM")->SetAsString(ncm);
            item.edtNcmExit(nullptr);
        }
        EXPECT_EQ(l->FieldByName("NCM")->AsString(), "84710000");
        l->FieldByName("NCM")->Clear();
        item.edtNcmExit(nullptr);
        EXPECT_EQ(l->FieldByName("NCM")->AsString(), "00000000");

        // The tax fields derive only what is missing.
        for (const char* c : {"BC_ICMS", "PC_ICMS", "VL_ICMS", "PC_IPI", "VL_IPI"}) l->FieldByName(c)->SetAsFloat(0);
        l->FieldByName("VL_BRUTO")->SetAsFloat(100);
        // With no base given, the gross value of 100 becomes the base, and 18 of 100 gives the
        // rate of 18 %.
        l->FieldByName("VL_ICMS")->SetAsFloat(18);
        item.edtVlIcmsExit(nullptr);
        EXPECT_DOUBLE_EQ(Num(l, "BC_ICMS"), 100);
        EXPECT_DOUBLE_EQ(Num(l, "PC_ICMS"), 18);
        l->FieldByName("VL_BRUTO")->SetAsFloat(200);
        // The IPI rate is taken from the gross value: 5 of 200 is 2.5 %.
        l->FieldByName("VL_IPI")->SetAsFloat(5);
        item.edtVlIpiExit(nullptr);
        EXPECT_DOUBLE_EQ(Num(l, "PC_IPI"), 2.5);
        l->FieldByName("VL_ICMS")->SetAsFloat(0);
        // A base already present is used as it is: 12 % of 250 gives 30, where the gross value of
        // 200 would have given 24.
        l->FieldByName("BC_ICMS")->SetAsFloat(250);
        l->FieldByName("PC_ICMS")->SetAsFloat(12);
        item.edtPcIcmsExit(nullptr);
        EXPECT_DOUBLE_EQ(Num(l, "VL_ICMS"), 30);
        l->FieldByName("VL_BRUTO")->SetAsFloat(90);
        l->FieldByName("VL_IPI")->SetAsFloat(0);
        // In the other direction the amount follows from the rate: 10 % of a gross of 90 is 9.
        l->FieldByName("PC_IPI")->SetAsFloat(10);
        item.edtPcIpiExit(nullptr);
        EXPECT_DOUBLE_EQ(Num(l, "VL_IPI"), 9);
        vcltest::SavePng(&item, "item-venda-impostos");

        // A service line keeps its NCM.
        l->FieldByName("TIPOVENDAITEM")->SetAsString(IR::Kind::Servico);
        item.suiDBComboBox1Change(nullptr);
        l->FieldByName("NCM")->Clear();
        item.edtNcmExit(nullptr);
        EXPECT_TRUE(l->FieldByName("NCM")->IsNull());
    });
    f.CadastrarConta1Click(nullptr);
    Close(f);
}

TEST_F(SaleItemPanels, ThePurchasePanelCalculatorUnitsAndCfop)
{
    // The mode is switched on before the screen and the line form open, and switched off only
    // after the document is closed.
    main->PurchaseMode = true;
    TcadVendaF& f = Editing(10, "ENTRADA");
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        TDataSet* l = item.Line();
        Choose(item, "CABO", 1); // stock 10 at 4,00
        // The new cost is the average weighted by quantity: 10 in stock at 4 and 5 bought at 7
        // make 75 for 15 units, so 5,00. A profit of 30 % on that gives the price of 6,50.
        l->FieldByName("QTDE")->SetAsFloat(5);
        l->FieldByName("VL_UNIT")->SetAsFloat(7);
        item.chkVlVendaFixo->SetChecked(false);
        item.edtPcLucro->SetText("30,00");
        item.calculacusto();
        EXPECT_EQ(item.edtVlCusto->Text(), "5,00");
        EXPECT_EQ(item.edtVlVenda->Text(), "6,50");
        EXPECT_TRUE(item.edtVlVenda->ReadOnly());
        // The tick decides which value is the source. Unticked, the price follows from the profit
        // and cannot be typed; ticked, the price is typed and the profit follows from it, 7,50 on
        // a cost of 5,00 being 50 %.
        item.chkVlVendaFixo->SetChecked(true);
        EXPECT_FALSE(item.edtVlVenda->ReadOnly());
        item.edtVlVenda->SetText("7,50");
        item.edtVlVendaExit(nullptr);
        EXPECT_EQ(item.edtPcLucro->Text(), "50,00");
        // Leaving "% Lucro" unchanged keeps the price.
        item.edtPcLucroEnter(nullptr);
        item.edtVlVenda->SetText("8,00");
        item.edtPcLucroExit(nullptr);
        EXPECT_EQ(item.edtVlVenda->Text(), "8,00");
        vcltest::SavePng(&item, "item-compra-calculadora");
        // The last cost, and no stock.
        st.Exec("UPDATE EMPRESA SET ULTIMOCUSTO = 'S'");
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        item.calculacusto();
        EXPECT_EQ(item.edtVlCusto->Text(), "7,00");
        st.Exec("UPDATE EMPRESA SET ULTIMOCUSTO = 'N'");
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        // Averaging is on again, but product 2 has neither stock nor cost. The purchase is then
        // the whole average, 35 for 5 units.
        Choose(item, "FIO", 2);
        l->FieldByName("QTDE")->SetAsFloat(5);
        l->FieldByName("VL_UNIT")->SetAsFloat(7);
        item.calculacusto();
        EXPECT_EQ(item.edtVlCusto->Text(), "7,00");
        // "L" bought turns the sale unit into "UN".
        l->FieldByName("UNIDADE")->SetAsString("KG");
        item.cbUndEntrada->SetItemIndex(item.cbUndEntrada->Items().IndexOf("L"));
        item.cbUndEntradaChange(nullptr);
        EXPECT_EQ(l->FieldByName("UNIDADE_COMPRA")->AsString(), "L");
        EXPECT_EQ(l->FieldByName("UNIDADE")->AsString(), "UN");
        // The entry CFOP.
        const struct {
            const char *typed, *stored;
            bool invalid;
        } cfops[] = {{"", "1.102", false},
                     {"2.102", "1.102", false},
                     {"1.405", "1.403", false},
                     {"1.999", "1.999", true},
                     {"12", "", true}};
        for (const auto& c : cfops) {
            SCOPED_TRACE(c.typed);
            l->FieldByName("COD_CFOP")->SetAsString(c.typed);
            item.edtCfopCompra->SetText(c.typed);
            // The dialog has to be announced before the exit that raises it.
            if (c.invalid) vcltest::ExpectDialog("CFOP Inválido!");
            item.edtCfopExit(item.edtCfopCompra);
            if (*c.stored) { EXPECT_EQ(l->FieldByName("COD_CFOP")->AsString(), c.stored); }
        }
    });
    f.CadastrarConta1Click(nullptr);
    Close(f);
    main->PurchaseMode = false;
}

TEST_F(SaleItemPanels, TheSwappedSideEndsTheDescription)
{
    // The kind of business is set before the line form opens, since it decides whether the side
    // can be chosen at all.
    Business("OFICINA MECÂNICA");
    TcadVendaF& f = Editing(10);
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        TDataSet* l = item.Line();
        Choose(item, "FIO", 2);
        ASSERT_TRUE(item.cbLado->Visible());
        // The order matters: going from left to right must replace the ending and not add a second
        // one, and NENHUM must remove it and leave the plain product name.
        const struct {
            const char *side, *description;
        } cases[] = {{"ESQUERDO", "FIO. TROCADO->LE"}, {"DIREITO", "FIO. TROCADO->LD"}, {"NENHUM", "FIO"}};
        for (const auto& c : cases) {
            l->FieldByName("LADO")->SetAsString(c.side);
            item.cbUndComercChange(item.cbLado);
            EXPECT_EQ(l->FieldByName("SERVICO")->AsString(), c.description);
        }
        // Delete on the side empties it, and the save asks for one.
        item.cbLado->SetFocus();
        // With the side empty, F4 tries to save and is turned down, so the line remains an unsaved
        // insert.
        vcltest::PressKey(item.cbLado, VK_DELETE);
        EXPECT_TRUE(l->FieldByName("LADO")->IsNull());
        vcltest::ExpectDialog("Favor escolher o lado!");
        vcltest::PressKey(item.cbLado, VK_F4);
        EXPECT_EQ(l->State(), dsInsert);
    });
    f.CadastrarConta1Click(nullptr);
    Close(f);
}

TEST_F(SaleItemPanels, SellingAtCostAfterTheMasterPassword)
{
    // Each user lacks something different: 60 has a hashed password and the right, 61 has the
    // right but a password stored unhashed, and 62 has a hashed password without the right. Only
    // 60 can authorise.
    const QVariantList users[] = {{60, "GERENTE", dbsecurity::HashPassword("SEGREDO"), "S"},
                                  {61, "TEXTO", "PLANO", "S"},
                                  {62, "VENDEDOR", dbsecurity::HashPassword("OUTRA"), "N"}};
    for (const QVariantList& u : users)
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, SUPERVISOR, USUARIOS_MERC_CANCELAR) "
                "VALUES (?, ?, ?, 'ATIVO', 'N', ?)",
                u);
    TcadVendaF& f = Editing(10);
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        TDataSet* l = item.Line();
        // The same tick box is used for other purposes in other kinds of business, so its caption
        // is checked before its behaviour is relied on.
        ASSERT_EQ(item.chkApto->Caption(), "Venda vlr. Custo");
        TColumn* cost = item.suiDBGrid1->ColumnByField("CUSTO");
        // Wrong passwords: a user without the right, a password kept as plain text.
        for (const char* typed : {"outra", "PLANO"}) {
            SCOPED_TRACE(typed);
            vcltest::ExpectInput("Senha Master", typed);
            vcltest::ExpectDialog("Senha inválida!");
            item.chkApto->SetChecked(true);
            EXPECT_FALSE(item.chkApto->Checked());
            EXPECT_FALSE(cost->Visible());
        }
        // Cancelling the question unticks the box without a message, so no dialog is announced
        // here.
        vcltest::ExpectInput("Senha Master", "", mrCancel);
        item.chkApto->SetChecked(true);
        EXPECT_FALSE(item.chkApto->Checked());
        // The right user's password, typed in lower case as the users screen keeps it upper.
        vcltest::ExpectInput("Senha Master", "segredo");
        item.chkApto->SetChecked(true);
        EXPECT_TRUE(item.chkApto->Checked());
        EXPECT_TRUE(cost->Visible());
        // The user whose password was accepted is recorded, not the one who is logged in.
        EXPECT_EQ(dadosF->AuthorisingUserCode, 60);
        Choose(item, "CABO", 1);
        // The line takes the product's cost of 4 instead of its sale price of 200.
        EXPECT_DOUBLE_EQ(Num(l, "VL_UNIT"), 4);
        // Taking the tick away asks for nothing and hides the cost column again.
        item.chkApto->SetChecked(false);
        EXPECT_FALSE(cost->Visible());
    });
    f.CadastrarConta1Click(nullptr);
    Close(f);
    // Repeated wrong entries lock the station for a while, the right password too.
    qint64 now = 1000000;
    SenhaTecladoRules::Clock() = [&now] { return now; };
    // The refusals in the form above may already have been counted, so the counter and the lock
    // start from zero.
    dadosF->KeypadFailures = 0;
    dadosF->KeypadLockedUntil = 0;
    // Verify returns the user's code, or -1 when it refuses. After MaxFailures wrong entries even
    // the right password gets -1, and it is accepted again as soon as exactly LockMs has gone by.
    for (int i = 0; i < SenhaTecladoRules::MaxFailures; ++i)
        EXPECT_EQ(SenhaMaster::Verify(*dadosF->Dados, "ERRADA"), -1);
    EXPECT_EQ(SenhaMaster::Verify(*dadosF->Dados, "SEGREDO"), -1);
    now += SenhaTecladoRules::LockMs;
    EXPECT_EQ(SenhaMaster::Verify(*dadosF->Dados, "SEGREDO"), 60);
}

// The screen's first-item flag is used up when the line form opens, so only the first line starts
// with the tick. The form keeps its own HotelFirstLine for the labels and the extra field, and
// drops it when the box is unticked.
TEST_F(SaleItemPanels, TheFirstLineOfAHotelDocumentNarrowsTheListToRooms)
{
    Business("HOTEL");
    TcadVendaF& f = Editing(10);
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        EXPECT_EQ(item.chkApto->Caption(), "Somente Apto");
        EXPECT_TRUE(item.chkApto->Checked());
        EXPECT_TRUE(item.HotelFirstLine);
        EXPECT_FALSE(f.PrimeiroItemHotel);
        EXPECT_TRUE(item.suiDBEdit10->Visible());
        EXPECT_EQ(item.lblQuantidade->Caption(), "Diária(s)*");
        EXPECT_EQ(item.lblUnitario->Caption(), "Valor da Diária*");
        item.chkApto->SetChecked(false);
        EXPECT_FALSE(item.HotelFirstLine);
        EXPECT_FALSE(item.suiDBEdit10->Visible());
        EXPECT_EQ(item.lblBruto->Caption(), "Total Bruto");
    });
    f.CadastrarConta1Click(nullptr);
    Close(f);
}

TEST_F(SaleItemPanels, AReservationAndContainerCheckInsSaveThemselves)
{
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS, CODIGO_GRUPO, UNIDADE, "
            "PROD_TIPOITEM, PROD_APTO, VL_VENDA) VALUES (20, 120, 'APARTAMENTO 12', 'ATIVO', 2, 'UN', "
            "'APARTAMENTO', 12, 150)");
    Business("HOTEL");
    {
        TcadVendaF& f = Editing(10);
        // The mode and the preset are both in place before the click, because the form fills and
        // saves the line while it is opening.
        main->ModoReserva = true;
        // In order, the values are the product, the daily value, the apartment number and the
        // number of people, as the checks on the saved line show.
        CadVendaItemF->Reservation = {20, 150, 12, 2};
        vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
            EXPECT_EQ(item.Line()->State(), dsBrowse); // saved already
            EXPECT_TRUE(item.Timer4->Enabled());
            // The timer is fired by hand so that the test need not wait for its interval.
            vcltest::FireTimer(item.Timer4);
        });
        f.CadastrarConta1Click(nullptr);
        main->ModoReserva = false;
        ASSERT_EQ(f.tbVendaItem->RecordCount(), 1);
        TDataSet* l = f.tbVendaItem;
        // The description is built from the apartment number, padded to three digits, so 12
        // becomes APTO 012. The product's own name is not used.
        EXPECT_EQ(l->FieldByName("SERVICO")->AsString(), "APTO 012");
        EXPECT_EQ(l->FieldByName("COD_PRODUTO")->AsInteger(), 20);
        EXPECT_DOUBLE_EQ(Num(l, "QTDE"), 1);
        EXPECT_DOUBLE_EQ(Num(l, "VL_UNIT"), 150);
        EXPECT_DOUBLE_EQ(Num(l, "VL_VENDIDO"), 150);
        EXPECT_EQ(l->FieldByName("QTDE_PESSOAS")->AsInteger(), 2);
        Close(f);
        // The screen is destroyed so that the next document opens in a new one; the reference f
        // must not be used after this.
        screen.reset();
    }
    Business("CAÇAMBAS");
    // With sale 77 and a reference of -2 the line becomes an exchange: its kind turns from the
    // preset ENT into TRC, TROCA is S and the sale is recorded, with or without the tick. The -2
    // itself is not stored. A reference of 5 without a sale keeps ENT and is stored as the
    // combined reference.
    const struct {
        int sale, line, combined;
        bool ticked;
        const char* kind;
        bool exchange;
        int refCombined;
    } cases[] = {
        {77, 3, -2, true, "TRC", true, 0}, {77, 3, -2, false, "TRC", true, 0}, {0, 0, 5, false, "ENT", false, 5}};
    int key = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.combined) + (c.ticked ? " comb" : ""));
        // Each case uses a new document number, so the count of one line per document holds for
        // every case.
        TcadVendaF& f = Editing(++key);
        main->ModoCheckIn = true;
        // The preset lives in the line form, so it is emptied for each case to keep values of the
        // previous one from staying behind.
        TCadVendaItemF::TCheckInPreset& in = CadVendaItemF->CheckIn;
        in = {};
        // The daily value is handed over as display text with its currency sign, and the line must
        // hold the number 90.
        in.DailyValue = "R$ 90,00";
        in.Size = "5M3";
        in.Days = "7";
        in.Kind = "ENT";
        in.Place = "RUA A, 10";
        in.ReferencedSale = c.sale;
        in.ReferencedLine = c.line;
        in.CombinedReference = c.combined;
        in.Combined = c.ticked;
        vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
            EXPECT_EQ(item.Line()->State(), dsBrowse);
            vcltest::FireTimer(item.Timer4);
        });
        f.CadastrarConta1Click(nullptr);
        main->ModoCheckIn = false;
        ASSERT_EQ(f.tbVendaItem->RecordCount(), 1);
        TDataSet* l = f.tbVendaItem;
        EXPECT_EQ(l->FieldByName("SERVICO")->AsString(), "INFORMAR Nº");
        EXPECT_EQ(l->FieldByName("TIPOVENDAITEM")->AsString(), IR::Kind::Servico);
        EXPECT_DOUBLE_EQ(Num(l, "VL_UNIT"), 90);
        EXPECT_EQ(l->FieldByName("VENDAITEM_DIASLOCACAO")->AsInteger(), 7);
        EXPECT_EQ(l->FieldByName("VENDAITEM_LOCALENTREGA")->AsString(), "RUA A, 10");
        EXPECT_EQ(l->FieldByName("VENDAITEM_TIPO_RETIRADA")->AsString(), c.kind);
        EXPECT_EQ(l->FieldByName("TROCA")->AsString(), c.exchange ? "S" : "");
        EXPECT_EQ(l->FieldByName("VENDAITEM_REF_COMBINADA")->AsInteger(), c.refCombined);
        EXPECT_EQ(l->FieldByName("VENDAITEM_REF_NOTAFISCAL")->AsInteger(), c.exchange ? 77 : 0);
        Close(f);
        screen.reset();
    }
}

// Both halves start from the same flags and differ in VendaRapidaProduto. Saving starts Timer1,
// whose event marks the first line as done and then either closes the form, for a service, or
// begins another line, for a product.
TEST_F(SaleItemPanels, AQuickSaleOfAServiceEndsAfterItsLineAndOfAProductGoesOn)
{
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS, PC_SERVICO) "
            "VALUES (2, 'BRUNO', 'ATIVO', 10)");
    {
        TcadVendaF& f = Editing(10);
        main->VendaRapidaItem = true;
        main->VendaRapidaPrimeiraLinha = false;
        main->VendaRapidaProduto = false;
        main->VendaRapidaTexto = "FORMATAÇÃO";
        main->VendaRapidaValor = "80,00";
        vcltest::ExpectModal<TCadVendaItemF>(
            [&](TCadVendaItemF& item) {
                TDataSet* l = item.Line();
                // The request is cleared as soon as the form has taken it over, so a later line
                // does not start as a quick sale again.
                EXPECT_FALSE(main->VendaRapidaItem);
                EXPECT_EQ(l->FieldByName("SERVICO")->AsString(), "FORMATAÇÃO");
                EXPECT_EQ(l->FieldByName("TIPOVENDAITEM")->AsString(), IR::Kind::Servico);
                EXPECT_DOUBLE_EQ(Num(l, "VL_VENDIDO"), 80);
                EXPECT_EQ(item.ActiveControl(), item.cbFuncionario); // the user has no employee
                l->FieldByName("COD_FUNCIONARIO")->SetAsInteger(2);
                // The employee was chosen after the line had been filled, so the commission is
                // worked out now: the service rate of 10 % on 80 gives 8.
                item.PegaComissao();
                EXPECT_DOUBLE_EQ(Num(l, "COMISSAO"), 8);
                item.suiButton2Click(nullptr);
                EXPECT_EQ(item.Timer1->Interval(), 100);
                // Closing is left to the form here, which is why mrNone is passed to the
                // expectation below and the result is checked right after the timer.
                vcltest::FireTimer(item.Timer1);
                EXPECT_TRUE(main->VendaRapidaPrimeiraLinha);
                EXPECT_NE(item.ModalResult(), mrNone); // closed
            },
            mrNone);
        f.CadastrarConta1Click(nullptr);
        EXPECT_EQ(f.tbVendaItem->RecordCount(), 1);
        Close(f);
        screen.reset();
    }
    TcadVendaF& f = Editing(11);
    main->VendaRapidaItem = true;
    main->VendaRapidaPrimeiraLinha = false;
    main->VendaRapidaProduto = true;
    // The text is the barcode of product 2, not its code, which is 102.
    main->VendaRapidaTexto = "1002";
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        EXPECT_EQ(item.edtPesquisa->Text(), "1002");
        // The reader mode is switched off before Timer3 runs the search, so the form stops at the
        // quantity and waits for it to be typed.
        item.chkPassarLeitor->SetChecked(false);
        vcltest::FireTimer(item.Timer3);
        EXPECT_EQ(item.Line()->FieldByName("COD_PRODUTO")->AsInteger(), 2);
        EXPECT_EQ(item.ActiveControl(), item.suiDBEdit3); // the typed code found: the quantity
        item.suiButton2Click(nullptr);
        vcltest::FireTimer(item.Timer1);
        EXPECT_TRUE(main->VendaRapidaPrimeiraLinha);
        EXPECT_EQ(item.ModalResult(), mrNone);     // still open
        EXPECT_EQ(item.Line()->State(), dsInsert); // the next line
    });
    f.CadastrarConta1Click(nullptr);
    // The insert begun after the save was never stored, so only the quick sale's own line remains.
    EXPECT_EQ(f.tbVendaItem->RecordCount(), 1);
    Close(f);
}

TEST_F(SaleItemPanels, KeysComplementAndTheSideButtons)
{
    TcadVendaF& f = Editing(10);
    QList<QPair<double, double>> calculator;
    // Records both totals handed over, so the test can tell a call with zeros from no call at all.
    SalesScreens::CardFeeCalculator() = [&](rtl::Currency gross, rtl::Currency cost) {
        calculator.append({gross.ToDouble(), cost.ToDouble()});
    };
    QStringList asked;
    // Returning false grants the right; the list shows which right was asked for.
    PrincipalHooks::Keypad() = [&](const QString& right, const QString& text) {
        asked << right + " " + text;
        return false;
    };
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        TDataSet* l = item.Line();
        // Enter and Escape on the kind.
        for (const QString& kind : {IR::Kind::Servico, IR::Kind::Produto}) {
            l->FieldByName("TIPOVENDAITEM")->SetAsString(kind);
            item.suiDBComboBox1Change(nullptr);
            item.suiDBComboBox1->SetFocus();
            vcltest::PressKey(item.suiDBComboBox1, VK_RETURN);
            EXPECT_EQ(item.ActiveControl(),
                      kind == IR::Kind::Produto ? static_cast<TControl*>(item.edtPesquisa) : item.suiDBEdit6);
        }
        // (The main window's own Escape stands in front of a key pressed offscreen.)
        Word escape = VK_ESCAPE;
        // The key goes straight to the combo's own handler, which sends the focus to the save
        // button.
        item.suiDBComboBox1->OnKeyDown(item.suiDBComboBox1, escape, {});
        EXPECT_EQ(item.ActiveControl(), item.suiButton2);
        // Typing in the memos.
        Choose(item, "FIO", 2);
        // The new line's complement row, apart from the document's complements until the line's save.
        TDataSet* compl_ = f.tbComplForm.get();
        ASSERT_EQ(item.memoComplemento->DataSource(), f.dsComplForm.get());
        item.chkMostrarComp->SetChecked(true);
        item.memoComplemento->SetFocus();
        // The memo raises ç and a to capitals while õ stays as typed.
        vcltest::Type(item.memoComplemento, "çõa");
        EXPECT_EQ(item.memoComplemento->Text(), "ÇõA");
        item.memoInfAdicional->SetFocus();
        vcltest::Type(item.memoInfAdicional, "é");
        EXPECT_EQ(item.memoInfAdicional->Text(), "É");
        // Text in a memo reaches its dataset only when the record is updated, so this has to come
        // before the field is read.
        compl_->UpdateRecord();
        EXPECT_EQ(compl_->FieldByName("VENDAITEMCOMPL_DESCRICAO")->AsString(), "ÇõA");
        // The screen's lines do not hold the new line yet, nor the document its complement.
        EXPECT_TRUE(f.tbVendaitemCompl->IsEmpty());
        EXPECT_FALSE(f.Rascunhos.De(f.tbVendaitemCompl)->Pending());

        // Unchecking "Mostrar Comp." by hand empties the complement.
        EXPECT_EQ(item.pnlDescricao->Height(), 181);
        EXPECT_FALSE(item.edtNcm->Visible());
        EXPECT_EQ(item.lblComplemento->Caption(), "Complemento Produto");
        // Unticking does more than hide the memo: the text already written to the complement row
        // becomes null.
        item.chkMostrarComp->SetChecked(false);
        EXPECT_EQ(item.pnlDescricao->Height(), 49);
        EXPECT_TRUE(compl_->FieldByName("VENDAITEMCOMPL_DESCRICAO")->IsNull());

        // The supplier's purchases: closed without a choice, then a chosen price.
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, ENTRADA_SAIDA, STATUS_NOTA) "
                "VALUES (90, 90, 1, CURRENT_TIMESTAMP, 'ENTRADA', 'VENDA')");
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, "
                "VL_VENDIDO) VALUES (90, 950, 2, 'FIO', 1, 12.35, 12.35)");
        const double before = Num(l, "VL_UNIT");
        // The history is closed without a choice, so the price must stay as it was, and the focus
        // goes back to the price edit.
        vcltest::ExpectModal<TcadUltimasComprasF>([](TcadUltimasComprasF&) {});
        item.FlatButton4Click(nullptr);
        EXPECT_DOUBLE_EQ(Num(l, "VL_UNIT"), before);
        EXPECT_EQ(item.ActiveControl(), item.suiDBEdit1);
        vcltest::ExpectModal<TcadUltimasComprasF>([](TcadUltimasComprasF& h) {
            ASSERT_TRUE(h.qryHistorico->Active());
            ASSERT_FALSE(h.qryHistorico->IsEmpty());
            Word enter = VK_RETURN;
            // Enter in the grid takes the current purchase. With a quantity of 2 the price of
            // 12.35 also updates the gross value to 24.7.
            h.DBGrid1KeyDown(nullptr, enter, {});
        });
        l->FieldByName("QTDE")->SetAsFloat(2);
        item.FlatButton4Click(nullptr);
        EXPECT_DOUBLE_EQ(Num(l, "VL_UNIT"), 12.35);
        EXPECT_DOUBLE_EQ(Num(l, "VL_BRUTO"), 24.7);

        // The card calculator: the keypad for a user without the cost right, nothing with the
        // list closed, both totals 0 with an open empty list.
        EXPECT_TRUE(item.FlatButton6->Enabled());
        // The right is asked for before the list is looked at, so the question is recorded
        // although the closed list then stops the calculator.
        item.qryLocaliza->Close();
        item.FlatButton6Click(nullptr);
        EXPECT_EQ(asked, QStringList{"CUSTO_PRODUTO ANTECIPAÇÃO DE CARTÃO"});
        EXPECT_TRUE(calculator.isEmpty());
        // A search that finds nothing leaves the list open but empty, and the calculator is then
        // called with 0 for both totals.
        item.edtPesquisa->SetText("NADA ASSIM");
        item.localiza();
        ASSERT_TRUE(item.qryLocaliza->IsEmpty());
        item.FlatButton6Click(nullptr);
        ASSERT_EQ(calculator.size(), 1);
        EXPECT_EQ(calculator[0], qMakePair(0.0, 0.0));

        // A new material hands its code to the line.
        vcltest::ExpectModal<TcadMaterialF>([](TcadMaterialF& m) { m.LastSavedCode = 4; });
        item.suiButton6Click(nullptr);
        EXPECT_EQ(l->FieldByName("MATERIAL_CODIGO")->AsInteger(), 4);
    });
    f.CadastrarConta1Click(nullptr);
    Close(f);
}

TEST_F(SaleItemPanels, TheRememberedComplementStateAndEnterSavingTheLine)
{
    // The settings are written before the screen and the line form are opened, so both start with
    // them.
    rtl::TIniFile ini(dadosF->WorkingFolder() + "config.ini");
    ini.WriteString("CONFIG", "VENDAITEM_COMPLEMENTO", "NÃO");
    ini.WriteString("CONFIG", "VENDAITEM_ENTERSALVA", "SIM");
    TcadVendaF& f = Editing(10);
    st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_BRUTO, DESCONTO, "
            "VL_VENDIDO, COD_PRODUTO, TIPOVENDAITEM) VALUES (10, 900, 'FIO', 1, 200, 200, 0, 200, 2, 'PRODUTO')");
    st.Exec("INSERT INTO CAD_VENDAITEMCOMPL (VENDAITEMCOMPL_CODIGO, NOTA_FISCAL, COD_VENDAITEM, "
            "VENDAITEMCOMPL_DESCRICAO) VALUES (1, 10, 900, 'COR AZUL')");
    // Both rows were inserted behind the open datasets, so the lines are refreshed and the
    // complements reopened to make them visible.
    f.tbVendaItem->Refresh();
    f.tbVendaitemCompl->Close();
    f.tbVendaitemCompl->Open();
    // Opening the changed line under a remembered "NÃO" keeps its complement (mended).
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        // The tick is off because of the stored setting, yet the complement text is kept. Only
        // unticking by hand, as in the previous test, empties it.
        EXPECT_TRUE(item.EnterSavesLine);
        EXPECT_FALSE(item.chkMostrarComp->Checked());
        EXPECT_EQ(f.tbVendaitemCompl->FieldByName("VENDAITEMCOMPL_DESCRICAO")->AsString(), "COR AZUL");
    });
    f.AlterarItem1Click(nullptr);
    // The line put into edit by the first opening has to be released before a new one can be
    // inserted.
    if (f.tbVendaItem->State() != dsBrowse) f.tbVendaItem->Cancel();
    // Enter in the quantity saves the line.
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        Choose(item, "FIO", 2);
        item.suiDBEdit3->SetFocus();
        // Enter in the quantity saves only because VENDAITEM_ENTERSALVA is SIM.
        vcltest::PressKey(item.suiDBEdit3, VK_RETURN);
        EXPECT_EQ(item.Label7->Caption(), "INCLUÍDO COM SUCESSO");
    });
    f.CadastrarConta1Click(nullptr);
    // The line inserted directly and the one saved with Enter make two.
    EXPECT_EQ(f.tbVendaItem->RecordCount(), 2);
    Close(f);
}

} // namespace

namespace {

// Without the company's tax regime a line warns once; the cashier closes the real box with Enter,
// and that Enter stores nothing: the line is stored once, by the Enter that saves it.
TEST_F(SaleItemPanels, EnterOnTheTaxRegimeWarningStoresNothing)
{
    rtl::TIniFile ini(dadosF->WorkingFolder() + "config.ini");
    ini.WriteString("CONFIG", "VENDAITEM_ENTERSALVA", "SIM");
    // The company dataset is reloaded after the regime is removed, and before the screen opens, so
    // the form sees the missing value.
    st.Exec("UPDATE EMPRESA SET CRT = NULL");
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    TcadVendaF& f = Editing(10);
    const int before = f.tbVendaItem->RecordCount();
    // Real message boxes appear while this object exists, in place of the announced dialogs used
    // elsewhere, so the Enter key takes its true path through the event loop.
    vcltest::TDesktopDialogs desktop;
    // Every box that opens is read and closed with Enter on its focused button.
    QStringList boxes;
    // An open box runs its own event loop and blocks the code that raised it, but timers still
    // fire in that loop. That is how the box can be read and closed from here.
    QTimer enter;
    enter.setInterval(20);
    QObject::connect(&enter, &QTimer::timeout, [&boxes] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Other modal windows, the line form among them, are passed over, and so is a box that is
        // not on screen.
        if (!box || !box->isVisible()) return;
        boxes << box->text();
        // The key goes to the focused button as it would from a keyboard, or to the box itself
        // when nothing in it has the focus.
        vcltest::PressKey(box->focusWidget() ? box->focusWidget() : box, VK_RETURN);
    });
    enter.start();
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        Choose(item, "FIO", 2);
        item.suiDBEdit3->SetFocus();
        vcltest::PressKey(item.suiDBEdit3, VK_RETURN);
        // Lets events still waiting after the Enter run first, so that a second box or a second
        // save would show up in the checks.
        vcltest::ProcessEvents();
        EXPECT_EQ(item.Label7->Caption(), "INCLUÍDO COM SUCESSO");
    });
    f.CadastrarConta1Click(nullptr);
    vcltest::ProcessEvents();
    enter.stop();
    // The exact list proves that the warning came once and that no other box opened.
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Favor Informar o Código de Regime Tributário da Empresa!")});
    // One more line than before: the Enter that closed the warning did not store a second one.
    EXPECT_EQ(f.tbVendaItem->RecordCount(), before + 1);
    Close(f);
}

} // namespace
