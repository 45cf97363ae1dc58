// "F4  -  Salvar" on a real database: a new sale with its lines, instalment and stock, a quote
// that moves nothing, the refusals that write nothing, and a failure forced in turn at each write
// that rolls everything back and leaves the screen ready to save again.

#include "ErrorFiles.h"
#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaCabecalhoDados.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/SalesScreens.h"

#include <QDateTime>
#include <QDir>
#include <QSemaphore>
#include <QThread>

#include <functional>
#include <memory>

namespace {

class SaleSave : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        Business("COMÉRCIO");
        st.Exec("UPDATE EMPRESA SET CRT = '3'");
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN) VALUES ('5.102', 'S', "
                "'S')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, VL_VENDA, STATUS, QT_ESTOQUE) VALUES (1, "
                "'CANETA', 10, 'ATIVO', 10)");
    }
    void TearDown() override
    {
        PrincipalHooks::Reset();
        SalesScreenTest::TearDown();
    }
    // A new sale of two pens, one instalment, typed on the screen.
    TcadVendaF& NewSale(const QString& line = "CANETA", TDatabase* db = nullptr)
    {
        TcadVendaF& f = Screen(db);
        vcltest::ShowForm(&f);
        Type(f, line);
        return f;
    }
    // The same typed on the new document the screen shows.
    void Type(TcadVendaF& f, const QString& line = "CANETA")
    {
        EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::New);
        f.Ocupado = true;
        WriteHeader(*f.tbClientes, "COD_CLIENTE", 1);
        f.Ocupado = false;
        f.qryListaClientes->ParamByName("pCliente").SetAsInteger(1); // the customer picked
        f.qryListaClientes->Open();
        f.SetActiveControl(nullptr);
        f.SetPickerText(f.edtCliente, "CONSUMIDOR");
        WriteHeader(*f.tbClientes, "COD_CFOP", QStringLiteral("5.102"));
        WriteHeader(*f.tbClientes, "COD_DEPARTAMENTO", 1);
        f.ItemEmEdicao = true;
        LinhasInclui(*f.tbVendaItem, &f.Linhas,
                     {{{"NOTA_FISCAL", f.tbClientes->FieldByName("NOTA_FISCAL")->Value()},
                       {"SERVICO", line},
                       {"TIPOVENDAITEM", "PRODUTO"},
                       {"COD_PRODUTO", 1},
                       {"QTDE", 2.0},
                       {"VL_UNIT", 10.0},
                       {"VL_BRUTO", 20.0},
                       {"VL_VENDIDO", 20.0}}});
        f.ItemEmEdicao = false;
        CadVendaDinheiroEscrita::Acrescenta(*f.tbParcelas, [&](TDataSet& r) {
            r.FieldByName("REC_CODIGO")
                ->SetAsInteger(st.Value("SELECT GEN_ID(GEN_RECEBER_ID, 1) FROM RDB$DATABASE").toInt());
            r.FieldByName("NOTA_FISCAL")->SetValue(f.tbClientes->FieldByName("NOTA_FISCAL")->Value());
            r.FieldByName("PARCELA")->SetAsInteger(1);
            r.FieldByName("VL_PARCELA")->SetAsFloat(20);
            r.FieldByName("STATUS")->SetAsString("");
            r.FieldByName("DT_VENCIMENTO")->SetValue(QDateTime(QDate::currentDate().addDays(30), QTime(0, 0)));
        });
        WriteHeader(*f.tbClientes, "FORMA_PAGAMENTO", QStringLiteral("À VISTA"));
        f.lblSomaParcelas->SetCaption(f.edtRestante->Text());
    }
    int Count(const char* table) { return st.Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
    double Stock() { return st.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 1").toDouble(); }
    // A second line as the line form adds it: the form sets no key of its own.
    void FormLine(TcadVendaF& f)
    {
        f.ItemEmEdicao = true;
        LinhasInclui(*f.tbVendaItem, &f.Linhas,
                     {{{"SERVICO", "LAPIS"},
                       {"COD_PRODUTO", 1},
                       {"QTDE", 1.0},
                       {"VL_UNIT", 5.0},
                       {"VL_BRUTO", 5.0},
                       {"VL_VENDIDO", 5.0}}});
        f.ItemEmEdicao = false;
        CadVendaDinheiroEscrita::Altera(*f.tbParcelas,
                                        [&](TDataSet& r) { r.FieldByName("VL_PARCELA")->SetAsFloat(25); });
        f.lblSomaParcelas->SetCaption(f.edtRestante->Text());
    }
    // A column of the current line changed through the document, with the line's rules.
    static void LinhaMuda(TcadVendaF& f, const QString& column, const QVariant& value)
    {
        LinhasAltera(*f.tbVendaItem, &f.Linhas,
                     {{f.tbVendaItem->FieldByName("COD_VENDAITEM")->Value(), {{column, value}}}}, false);
    }
    qint64 NumbersDrawn() { return st.Value("SELECT GEN_ID(GEN_NF_ID, 0) FROM RDB$DATABASE").toLongLong(); }
    QString ErrorFiles() { return ErrorFilesWritten(); }
};

TEST_F(SaleSave, ANewSaleWritesHeaderLinesAndInstalmentsAndMovesStockOnce)
{
    TcadVendaF& f = NewSale();
    ASSERT_DOUBLE_EQ(f.tbClientes->FieldByName("TOTAL_LIQUIDO")->AsFloat(), 20);
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown);
    EXPECT_EQ(Count("VENDA"), 1);
    EXPECT_EQ(Count("VENDAITEM"), 1);
    EXPECT_EQ(Count("RECEBER"), 1);
    const QString nf = st.Value("SELECT NF FROM VENDA").toString();
    EXPECT_FALSE(nf.isEmpty());
    EXPECT_EQ(st.Value("SELECT NF FROM RECEBER").toString(), nf);
    EXPECT_EQ(st.Value("SELECT STATUS_NOTA FROM VENDA").toString(), "VENDA");
    EXPECT_DOUBLE_EQ(Stock(), 8);
    EXPECT_EQ(st.Value("SELECT PROD_TIPOLOG FROM PRODUTOS WHERE COD_PRODUTO = 1").toString(), "VENDA " + nf);
    EXPECT_EQ(Count("CAD_UPDATE"), 0);
    EXPECT_EQ(st.Value("SELECT CLI_CLI_SN FROM CLIENTES WHERE COD_CLIENTE = 1").toString(), "S");
    EXPECT_FALSE(f.btnSalvar->Enabled());
}

TEST_F(SaleSave, AQuoteMovesNoStockAndAZeroPurchaseIsRefused)
{
    TcadVendaF& f = NewSale();
    WriteHeader(*f.tbClientes, "BO_ORCAMENTO", QStringLiteral("S"));
    f.timerOrcamentoTimer(nullptr); // the switch to an open form
    ASSERT_EQ(f.DBEdit1->DataField(), "NR_ORCAMENTO");
    vcltest::ExpectDialog("Orçamento Salvo c/ Sucesso! (SEM MOV. DE ESTOQUE)");
    f.btnSalvarClick(nullptr);
    EXPECT_EQ(Count("VENDA"), 1);
    EXPECT_EQ(st.Value("SELECT STATUS_NOTA FROM VENDA").toString(), "ORÇAMENTO");
    EXPECT_FALSE(st.Value("SELECT NR_ORCAMENTO FROM VENDA").isNull());
    EXPECT_DOUBLE_EQ(Stock(), 10);
    screen.reset();

    TcadVendaF& g = NewSale();
    WriteHeader(*g.tbClientes, "COD_CFOP", QStringLiteral("1.102"));
    WriteHeader(*g.tbClientes, "ENTRADA_SAIDA", QStringLiteral("ENTRADA"));
    WriteHeader(*g.tbClientes, "TOTAL_LIQUIDO", 0.0);
    vcltest::ExpectDialog("Não é possível salvar uma compra com valor igual a zero(0,00)!");
    g.btnSalvarClick(nullptr);
    EXPECT_EQ(Count("VENDA"), 1);
    EXPECT_TRUE(g.HeaderEditing());
    GiveUpHeader(*g.tbClientes);
}

// An open document altered to be closed keeps the payment form chosen for it while its total
// stays where it was when the alteration began (a parking entry closed from the browser).
TEST_F(SaleSave, AnOpenDocumentClosedKeepsItsPaymentFormWhileTheTotalStays)
{
    TcadVendaF& f = NewSale();
    WriteHeader(*f.tbClientes, "BO_ORCAMENTO", QStringLiteral("S"));
    f.timerOrcamentoTimer(nullptr);
    vcltest::ExpectDialog("Orçamento Salvo c/ Sucesso!");
    f.btnSalvarClick(nullptr);
    ASSERT_EQ(st.Value("SELECT STATUS_NOTA FROM VENDA").toString(), "ORÇAMENTO");
    f.TotalBase = rtl::Currency(); // left by an earlier document
    f.btnAlterarClick(nullptr);
    EXPECT_EQ(f.TotalBase, rtl::Currency(20));
    WriteHeader(*f.tbClientes, "BO_ORCAMENTO", QStringLiteral("N"));
    f.timerOrcamentoTimer(nullptr);
    WriteHeader(*f.tbClientes, "FORMA_PAGAMENTO", QStringLiteral("À VISTA"));
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    EXPECT_EQ(st.Value("SELECT FORMA_PAGAMENTO FROM VENDA").toString(), "À VISTA");
}

TEST_F(SaleSave, AFailureAtAnyWriteLeavesEverythingAsBeforeAndTheNextSaveWritesOnce)
{
    st.Exec("CREATE EXCEPTION E_FALHA_FORCADA 'falha forçada'");
    const struct {
        const char* name;
        const char* trigger;
        int lines = 1;
        bool payable = false;
    } cases[] = {
        {"header", "CREATE TRIGGER T_FALHA FOR VENDA ACTIVE BEFORE INSERT POSITION 90 AS BEGIN EXCEPTION "
                   "E_FALHA_FORCADA; END"},
        {"line 25 of 50",
         "CREATE TRIGGER T_FALHA FOR VENDAITEM ACTIVE BEFORE INSERT POSITION 90 AS BEGIN "
         "IF (NEW.SERVICO = 'LINHA 25') THEN EXCEPTION E_FALHA_FORCADA; END",
         50},
        {"payable",
         "CREATE TRIGGER T_FALHA FOR PARCELAS_PAGAR ACTIVE BEFORE INSERT POSITION 90 AS BEGIN EXCEPTION "
         "E_FALHA_FORCADA; END",
         1, true},
        {"line", "CREATE TRIGGER T_FALHA FOR VENDAITEM ACTIVE BEFORE INSERT POSITION 90 AS BEGIN EXCEPTION "
                 "E_FALHA_FORCADA; END"},
        {"instalment", "CREATE TRIGGER T_FALHA FOR RECEBER ACTIVE BEFORE INSERT POSITION 90 AS BEGIN "
                       "EXCEPTION E_FALHA_FORCADA; END"},
        {"stock", "CREATE TRIGGER T_FALHA FOR PRODUTOS ACTIVE BEFORE UPDATE POSITION 90 AS BEGIN EXCEPTION "
                  "E_FALHA_FORCADA; END"},
        {"customer flag", "CREATE TRIGGER T_FALHA FOR CLIENTES ACTIVE BEFORE UPDATE POSITION 90 AS BEGIN "
                          "EXCEPTION E_FALHA_FORCADA; END"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        st.Exec("DELETE FROM VENDAITEM");
        st.Exec("DELETE FROM RECEBER");
        st.Exec("DELETE FROM VENDA");
        st.Exec("UPDATE PRODUTOS SET QT_ESTOQUE = 10, PROD_TIPOLOG = NULL");
        st.Exec("UPDATE CLIENTES SET CLI_CLI_SN = 'N'");
        st.Exec(c.trigger);
        st.Exec("DELETE FROM PARCELAS_PAGAR");
        vcltest::Reset();
        TcadVendaF& f = NewSale();
        const int key = f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger();
        for (int i = 2; i <= c.lines; ++i) {
            f.ItemEmEdicao = true;
            LinhasInclui(*f.tbVendaItem, &f.Linhas,
                         {{{"NOTA_FISCAL", key},
                           {"SERVICO", QStringLiteral("LINHA %1").arg(i)},
                           {"COD_PRODUTO", 1},
                           {"QTDE", 2.0},
                           {"VL_UNIT", 10.0},
                           {"VL_BRUTO", 20.0},
                           {"VL_VENDIDO", 20.0}}});
            f.ItemEmEdicao = false;
        }
        if (c.lines > 1) {
            // One instalment of the whole again.
            CadVendaDinheiroEscrita::Altera(
                *f.tbParcelas, [&](TDataSet& r) { r.FieldByName("VL_PARCELA")->SetAsFloat(20.0 * c.lines); });
            f.lblSomaParcelas->SetCaption(f.edtRestante->Text());
        }
        if (c.payable) {
            CadVendaDinheiroEscrita::Acrescenta(*f.tbPagar, [&](TDataSet& r) {
                r.FieldByName("CD_CONTASPAGAR")
                    ->SetAsInteger(st.Value("SELECT GEN_ID(GEN_PARCELASPAGAR_ID, 1) FROM RDB$DATABASE").toInt());
                r.FieldByName("NOTA_FISCAL")->SetAsInteger(key);
                r.FieldByName("NR_PARCELA")->SetAsInteger(1);
                r.FieldByName("VLR_PARCELA")->SetAsFloat(3);
            });
        }
        vcltest::ExpectDialog("");
        f.btnSalvarClick(nullptr);
        EXPECT_FALSE(vcltest::ShownTexts().join("|").contains("Sucesso"))
            << vcltest::ShownTexts().join("|").toStdString();
        EXPECT_EQ(Count("VENDA"), 0);
        EXPECT_EQ(Count("VENDAITEM"), 0);
        EXPECT_EQ(Count("RECEBER"), 0);
        EXPECT_EQ(Count("CAD_UPDATE"), 0);
        EXPECT_DOUBLE_EQ(Stock(), 10);
        EXPECT_EQ(st.Value("SELECT CLI_CLI_SN FROM CLIENTES WHERE COD_CLIENTE = 1").toString(), "N");
        // Still editing, every change held (the lines by the document).
        EXPECT_TRUE(f.HeaderEditing());
        EXPECT_EQ(f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger(), key);
        EXPECT_EQ(Count("PARCELAS_PAGAR"), 0);
        EXPECT_EQ(f.tbVendaItem->RecordCount(), c.lines);
        EXPECT_TRUE(f.Linhas.Pending());
        EXPECT_EQ(f.tbParcelas->RecordCount(), 1);

        st.Exec("DROP TRIGGER T_FALHA");
        vcltest::Reset();
        vcltest::ExpectDialog("Venda Salva com Sucesso!");
        f.btnSalvarClick(nullptr);
        EXPECT_EQ(Count("VENDA"), 1);
        EXPECT_EQ(Count("VENDAITEM"), c.lines);
        EXPECT_EQ(Count("RECEBER"), 1);
        EXPECT_EQ(Count("PARCELAS_PAGAR"), c.payable ? 1 : 0);
        EXPECT_DOUBLE_EQ(Stock(), 10 - 2 * c.lines);
        EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown);
        screen.reset();
    }
}

// A line added by the line form carries its document's key; a failure at the last instalment
// shows the save's message with its cause, reaches the error file, writes nothing and keeps the
// one number drawn for the next try.
TEST_F(SaleSave, AFormLineIsSavedAndAFailedTryShowsItsCauseAndKeepsItsNumber)
{
    st.Exec("CREATE EXCEPTION E_FALHA_FORCADA 'falha forçada'");
    st.Exec(
        "CREATE TRIGGER T_FALHA FOR RECEBER ACTIVE BEFORE INSERT POSITION 90 AS BEGIN EXCEPTION E_FALHA_FORCADA; END");
    TcadVendaF& f = NewSale();
    FormLine(f);
    const qint64 before = NumbersDrawn();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        vcltest::Reset();
        vcltest::ExpectDialog("O banco de dados recusou a gravação: falha forçada.");
        f.btnSalvarClick(nullptr);
        EXPECT_EQ(Count("VENDA"), 0);
        EXPECT_EQ(Count("VENDAITEM"), 0);
        EXPECT_DOUBLE_EQ(Stock(), 10);
        EXPECT_TRUE(f.HeaderEditing());
        EXPECT_EQ(NumbersDrawn(), before + 1);
    }
    EXPECT_TRUE(ErrorFiles().contains("FALHA FORÇADA")) << ErrorFiles().toStdString();
    st.Exec("DROP TRIGGER T_FALHA");
    vcltest::Reset();
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    EXPECT_EQ(Count("VENDAITEM"), 2);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL IS NULL").toInt(), 0);
    EXPECT_EQ(st.Value("SELECT NF FROM VENDA").toLongLong(), before + 1);
    EXPECT_EQ(NumbersDrawn(), before + 1);
    EXPECT_DOUBLE_EQ(Stock(), 7);
}

// A required column left empty is named in the message, not only the generic text.
TEST_F(SaleSave, AnEmptyRequiredColumnIsNamedInTheMessage)
{
    TcadVendaF& f = NewSale();
    LinhaMuda(f, "NOTA_FISCAL", QVariant());
    vcltest::ExpectDialog("O campo NOTA_FISCAL de VENDAITEM ficou vazio.");
    f.btnSalvarClick(nullptr);
    EXPECT_EQ(Count("VENDA"), 0);
    EXPECT_TRUE(vcltest::ShownTexts().join("|").contains("Favor Preencher os Campos Obrigatórios!"));
}

// Without the company's tax regime the warning comes once for the document, not at every value.
TEST_F(SaleSave, TheMissingTaxRegimeIsToldOncePerDocument)
{
    st.Exec("UPDATE EMPRESA SET CRT = NULL");
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    vcltest::ExpectDialog("Favor Informar o Código de Regime Tributário da Empresa!");
    TcadVendaF& f = NewSale();
    FormLine(f);
    EXPECT_EQ(vcltest::ShownTexts().filter("Regime Tributário").size(), 1);
    GiveUpHeader(*f.tbClientes);
}

TEST_F(SaleSave, AnAlteredSaleReversesItsOldStockBeforePostingTheNewLines)
{
    TcadVendaF& f = NewSale();
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    ASSERT_DOUBLE_EQ(Stock(), 8);
    const QString nf = st.Value("SELECT NF FROM VENDA").toString();
    f.btnAlterarClick(nullptr);
    ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::Altered);
    f.tbVendaItem->First();
    LinhaMuda(f, "QTDE", 3.0);
    QStringList logs;
    st.Exec("CREATE TABLE T_LOG (TEXTO VARCHAR(60))");
    st.Exec("CREATE TRIGGER T_LOG_PRODUTOS FOR PRODUTOS ACTIVE AFTER UPDATE POSITION 90 AS BEGIN "
            "INSERT INTO T_LOG (TEXTO) VALUES (NEW.PROD_TIPOLOG); END");
    f.lblSomaParcelas->SetCaption(f.edtRestante->Text());
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    EXPECT_DOUBLE_EQ(Stock(), 7);
    EXPECT_EQ(st.Value("SELECT FIRST 1 TEXTO FROM T_LOG WHERE TEXTO STARTING WITH 'EXTORNO'").toString(),
              "EXTORNO VENDA " + nf);
    EXPECT_EQ(st.Value("SELECT PROD_TIPOLOG FROM PRODUTOS WHERE COD_PRODUTO = 1").toString(), "ALTERAÇÃO VENDA " + nf);
    EXPECT_EQ(Count("VENDA"), 1);
}

TEST_F(SaleSave, TheFreightSpreadOverANewSalesLinesIsStoredWithThem)
{
    TcadVendaF& f = NewSale();
    FormLine(f);
    // The freight typed in its edit is spread over the lines by their gross, 20 and 5: the shares
    // are held by the document's lines, which the save writes.
    f.edtVlFrete->OnEnter(nullptr);
    WriteHeader(*f.tbClientes, "NOTA_VL_FRETE", 5.0);
    f.edtVlFrete->SetText("5,00");
    f.edtVlFrete->OnExit(nullptr);
    CadVendaDinheiroEscrita::Altera(*f.tbParcelas, [&](TDataSet& r) { r.FieldByName("VL_PARCELA")->SetAsFloat(30); });
    f.lblSomaParcelas->SetCaption(f.edtRestante->Text());
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    EXPECT_DOUBLE_EQ(st.Value("SELECT VL_FRETE FROM VENDAITEM WHERE SERVICO = 'CANETA'").toDouble(), 4);
    EXPECT_DOUBLE_EQ(st.Value("SELECT VL_FRETE FROM VENDAITEM WHERE SERVICO = 'LAPIS'").toDouble(), 1);
    EXPECT_DOUBLE_EQ(st.Value("SELECT NOTA_VL_FRETE FROM VENDA").toDouble(), 5);
    EXPECT_DOUBLE_EQ(st.Value("SELECT TOTAL_LIQUIDO FROM VENDA").toDouble(), 30);
}

TEST_F(SaleSave, ClosingRefusalsWriteNothing)
{
    const struct {
        const char* name;
        std::function<void(TcadVendaF&)> prepare;
        const char* message;
    } cases[] = {
        {"punctuation-only CFOP", [](TcadVendaF& f) { WriteHeader(*f.tbClientes, "COD_CFOP", QStringLiteral("-.-")); },
         "Favor informar um CFOP!"},
        {"instalments that do not add up",
         [](TcadVendaF& f) {
             f.edtFormaPgto->SetVisible(true); // the plan edit shown
             f.lblSomaParcelas->SetCaption("1,00");
         },
         "Favor escolher uma forma de pagamento!"},
        {"a quote with rows and no form",
         [](TcadVendaF& f) {
             WriteHeader(*f.tbClientes, "BO_ORCAMENTO", QStringLiteral("S"));
             f.timerOrcamentoTimer(nullptr);
             WriteHeader(*f.tbClientes, "FORMA_PAGAMENTO", QVariant());
         },
         "Favor escolher uma forma de pagamento!"},
        {"no customer", [](TcadVendaF& f) { f.SetPickerText(f.edtCliente, ""); }, "Favor escolher um cliente!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vcltest::Reset();
        TcadVendaF& f = NewSale();
        c.prepare(f);
        vcltest::ExpectDialog(c.message);
        f.btnSalvarClick(nullptr);
        EXPECT_TRUE(f.HeaderEditing());
        EXPECT_EQ(Count("VENDA"), 0);
        EXPECT_EQ(Count("VENDAITEM"), 0);
        EXPECT_EQ(Count("RECEBER"), 0);
        EXPECT_EQ(st.Value("SELECT CLI_CLI_SN FROM CLIENTES WHERE COD_CLIENTE = 1").toString(), "");
        EXPECT_DOUBLE_EQ(Stock(), 10);
        GiveUpHeader(*f.tbClientes);
        screen.reset();
    }
}

TEST_F(SaleSave, SavingByKind)
{
    st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN) VALUES ('1.102', 'S', 'S')");
    // A purchase with "Gerar SPED" and a payable: its fiscal quantities, the stock in, a new purchase next.
    {
        TcadVendaF& f = NewSale();
        WriteHeader(*f.tbClientes, "COD_CFOP", QStringLiteral("1.102"));
        WriteHeader(*f.tbClientes, "ENTRADA_SAIDA", QStringLiteral("ENTRADA"));
        WriteHeader(*f.tbClientes, "NOTA_GERAR_SPED", QStringLiteral("S"));
        LinhaMuda(f, "COD_CFOP", "1.102");
        f.tbParcelas->CancelUpdates();
        CadVendaDinheiroEscrita::Acrescenta(*f.tbPagar, [&](TDataSet& r) {
            r.FieldByName("CD_CONTASPAGAR")
                ->SetAsInteger(st.Value("SELECT GEN_ID(GEN_PARCELASPAGAR_ID, 1) FROM RDB$DATABASE").toInt());
            r.FieldByName("NOTA_FISCAL")->SetValue(f.tbClientes->FieldByName("NOTA_FISCAL")->Value());
            r.FieldByName("NR_PARCELA")->SetAsInteger(1);
            r.FieldByName("VLR_PARCELA")->SetAsFloat(20);
        });
        vcltest::ExpectDialog("Compra Salva com Sucesso!");
        f.btnSalvarClick(nullptr);
        EXPECT_EQ(Count("PARCELAS_PAGAR"), 1);
        EXPECT_DOUBLE_EQ(st.Value("SELECT QT_FISCAL FROM VENDAITEM").toDouble(), 2);
        EXPECT_DOUBLE_EQ(Stock(), 12);
        // Outside purchase mode an entry is a return: no new purchase follows it.
        EXPECT_EQ(st.Value("SELECT DEVOLUCAO FROM VENDA").toString(), "S");
        EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown);
        screen.reset();
    }
    // A sale with a partial receipt already stored.
    {
        TcadVendaF& f = NewSale();
        const int key = f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger();
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, STATUS, VL_REC_DINHEIRO, VL_REC_BANCO, "
                "VL_TROCO_DINHEIRO) "
                "VALUES (900, ?, 'PARCIAL', 5, 2, 1)",
                {key});
        vcltest::ExpectDialog("Venda Salva com Sucesso!");
        f.btnSalvarClick(nullptr);
        EXPECT_DOUBLE_EQ(st.Value("SELECT NOTA_TOT_REC_PARCIAL FROM VENDA WHERE NOTA_FISCAL = ?", {key}).toDouble(), 6);
        EXPECT_DOUBLE_EQ(st.Value("SELECT NOTA_TOT_RESTANTE FROM VENDA WHERE NOTA_FISCAL = ?", {key}).toDouble(), 14);

        // Altered with the same total: its cash rows stay; with another total they go, once.
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, NOTA_FISCAL) VALUES (1, ?)", {key});
        f.btnAlterarClick(nullptr);
        f.lblSomaParcelas->SetCaption(f.edtRestante->Text());
        vcltest::ExpectDialog("Venda Salva com Sucesso!");
        f.btnSalvarClick(nullptr);
        EXPECT_EQ(Count("CAIXA"), 1);
        f.btnAlterarClick(nullptr);
        WriteHeader(*f.tbClientes, "TOTAL_LIQUIDO", 25.0);
        WriteHeader(*f.tbClientes, "NOTA_TOT_RESTANTE", 19.0);
        f.lblSomaParcelas->SetCaption(f.edtRestante->Text());
        // The total changed after the form was chosen: it is asked again, nothing is deleted yet.
        vcltest::ExpectDialog("Favor escolher uma forma de pagamento!");
        f.btnSalvarClick(nullptr);
        EXPECT_EQ(Count("CAIXA"), 1);
        WriteHeader(*f.tbClientes, "FORMA_PAGAMENTO", QStringLiteral("À VISTA"));
        vcltest::ExpectDialog("Atenção, a antiga baixa no caixa foi extornada!");
        vcltest::ExpectDialog("Venda Salva com Sucesso!");
        f.btnSalvarClick(nullptr);
        EXPECT_EQ(Count("CAIXA"), 0);
        EXPECT_EQ(f.TotalBase.Raw(), 250000);
        screen.reset();
    }
    // A clothing shop's conditional moves stock.
    Business("LOJA DE ROUPA");
    st.Exec("UPDATE PRODUTOS SET QT_ESTOQUE = 10");
    TcadVendaF& f = NewSale();
    WriteHeader(*f.tbClientes, "BO_ORCAMENTO", QStringLiteral("S"));
    f.timerOrcamentoTimer(nullptr);
    vcltest::ExpectDialog("Condicional Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    EXPECT_DOUBLE_EQ(Stock(), 8);
}

// A return paid as the customer's credit adds it once, after the commit, also when a failed
// save was pressed again.
TEST_F(SaleSave, AReturnsCreditIsAddedOnceAfterARetriedSave)
{
    st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN) VALUES ('1.202', 'S', 'S')");
    st.Exec("UPDATE CLIENTES SET CLI_CREDITO = 5 WHERE COD_CLIENTE = 1");
    st.Exec("CREATE EXCEPTION E_FALHA_CREDITO 'falha forçada'");
    st.Exec("CREATE TRIGGER T_FALHA FOR VENDAITEM ACTIVE BEFORE INSERT POSITION 90 AS BEGIN EXCEPTION "
            "E_FALHA_CREDITO; END");
    TcadVendaF& f = NewSale();
    WriteHeader(*f.tbClientes, "COD_CFOP", QStringLiteral("1.202"));
    LinhaMuda(f, "COD_CFOP", "1.202");
    f.tbParcelas->CancelUpdates();
    WriteHeader(*f.tbClientes, "FORMA_PAGAMENTO", QStringLiteral("CRÉDITO CLIENTE"));
    vcltest::ExpectDialog("");
    f.btnSalvarClick(nullptr);
    EXPECT_DOUBLE_EQ(st.Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 1").toDouble(), 5);
    EXPECT_FALSE(vcltest::ShownTexts().join("|").contains("crédito do cliente"));
    EXPECT_EQ(f.TotalBase.Raw(), 0);

    st.Exec("DROP TRIGGER T_FALHA");
    vcltest::Reset();
    vcltest::ExpectDialog("Foi adicionado 20,00 ao crédito do cliente!\rCrédito atual: 25,00");
    vcltest::ExpectDialog("Compra Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    EXPECT_DOUBLE_EQ(st.Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 1").toDouble(), 25);
    EXPECT_EQ(f.TotalBase.Raw(), 200000);
    EXPECT_DOUBLE_EQ(Stock(), 12);
}

// Another station holds the product's stock row for four seconds and then commits: the save waits,
// runs again from the start and writes the document once.
TEST_F(SaleSave, ASaveMeetingAHeldStockRowWaitsAndSavesOnce)
{
    TcadVendaF& f = NewSale();
    QSemaphore held;
    std::unique_ptr<QThread> other(QThread::create([&] {
        TDatabase db;
        db.Params = st.db->Database()->Params;
        db.StartTransaction();
        db.ExecSQL("UPDATE PRODUTOS SET QT_ESTOQUE = QT_ESTOQUE WHERE COD_PRODUTO = 1");
        held.release();
        QThread::sleep(4);
        db.Commit();
    }));
    other->start();
    held.acquire();
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    other->wait();
    EXPECT_EQ(vcltest::ShownTexts(), QStringList{"Venda Salva com Sucesso!"});
    EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown);
    EXPECT_EQ(Count("VENDA"), 1);
    EXPECT_EQ(Count("VENDAITEM"), 1);
    EXPECT_EQ(Count("RECEBER"), 1);
    EXPECT_DOUBLE_EQ(Stock(), 8);
    EXPECT_EQ(ErrorFiles(), "");
}

TEST_F(SaleSave, AHotelCheckOutWritesOneLogRowAndNoSuccessMessage)
{
    Business("HOTEL");
    st.Exec("UPDATE PRODUTOS SET PROD_APTO = '12', PROD_TIPOITEM = 'APARTAMENTO' WHERE COD_PRODUTO = 1");
    TcadVendaF& f = NewSale();
    WriteHeader(*f.tbClientes, "BO_ORCAMENTO", QStringLiteral("N"));
    WriteHeader(*f.tbClientes, "NF", 321);
    f.NumeroDigitado = "S";
    vcltest::ExpectDialog("Deseja imprimir o checkout agora?", mrNo);
    f.btnSalvarClick(nullptr);
    EXPECT_FALSE(vcltest::ShownTexts().join("|").contains("Sucesso"));
    EXPECT_EQ(Count("CAD_LOG WHERE LOG_TIPO = 'CHECK-OUT'"), 1);
    EXPECT_TRUE(st.Value("SELECT LOG_DESCRICAO FROM CAD_LOG WHERE LOG_TIPO = 'CHECK-OUT'")
                    .toString()
                    .startsWith("CHECK-OUT APTO:12 PESSOAS:2"));
    EXPECT_EQ(st.Value("SELECT PROD_APTO_OCUPADO FROM PRODUTOS WHERE COD_PRODUTO = 1").toString(), "N");
    EXPECT_EQ(Count("VENDA"), 1);
}

// The check-out of a stay of 412,00 of which 150,00 were received in part: the instalment of the
// check-out charges the 262,00 still due, and the partial receipt stays with its money.
TEST_F(SaleSave, ACheckOutKeepsThePartialReceiptAndChargesTheRest)
{
    Business("HOTEL");
    st.Exec("UPDATE PRODUTOS SET PROD_APTO = '101', PROD_TIPOITEM = 'APARTAMENTO', PROD_APTO_OCUPADO = 'S' WHERE "
            "COD_PRODUTO = 1");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NR_ORCAMENTO, COD_CLIENTE, DT_VENDA, NOTA_DT_ENTRADA, COD_DEPARTAMENTO, "
            "COD_CFOP, USUARIO_CODIGO, ENTRADA_SAIDA, BO_ORCAMENTO, STATUS_NOTA, TOTAL_BRUTO, TOTAL_LIQUIDO, "
            "NOTA_TOT_REC_PARCIAL, NOTA_TOT_RESTANTE, TOTAL_SERVICO, TOTAL_DESCONTO, PC_DESCONTO, DESCONTO_SERVICO, "
            "PCDESCONTO_SERVICO, DESCONTO_PRODUTOS, NR_PARCELAS, DIAS_VENCIMENTO) VALUES (10, 10, 1, DATEADD(-3 DAY TO "
            "CURRENT_TIMESTAMP), CURRENT_TIMESTAMP, 1, '5.102', 50, 'SAÍDA', 'S', 'ORÇAMENTO', 412, 412, 150, 262, 0, "
            "0, 0, 0, 0, 0, 1, 0)");
    st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, TIPOVENDAITEM, COD_PRODUTO, QTDE, VL_UNIT, "
            "VL_BRUTO, VL_VENDIDO, DESCONTO, INICIO, QTDE_PESSOAS) VALUES (10, 1, 'APTO 101', 'PRODUTO', 1, 4, 103, "
            "412, 412, 0, DATEADD(-3 DAY TO CURRENT_TIMESTAMP), 2)");
    const int partial = st.Value("SELECT GEN_ID(GEN_RECEBER_ID, 1) FROM RDB$DATABASE").toInt();
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, DT_VENDA, DT_VENCIMENTO, DT_PGTO, "
            "VL_PARCELA, VL_RECEBER, VL_REC_DINHEIRO, BO_RECEBIDA, STATUS, COD_SETOR) VALUES (?, 10, 1, 1, "
            "CURRENT_TIMESTAMP, CURRENT_DATE, CURRENT_TIMESTAMP, 150, 150, 150, 'S', 'PARCIAL', -1)",
            {partial});
    main->EncerrarVendaPedido = true;
    TcadVendaF& f = Screen();
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(&f);
    f.btnAlterarClick(nullptr);
    ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::Altered);
    ASSERT_EQ(f.tbClientes->FieldByName("FORMA_PAGAMENTO")->AsString(), "À VISTA");
    f.timerOrcamentoTimer(nullptr); // the stay turned into a sale
    vcltest::ExpectDialog("Deseja imprimir o checkout agora?", mrNo);
    f.btnSalvarClick(nullptr);
    EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown) << vcltest::ShownTexts().join("|").toStdString();
    EXPECT_EQ(st.Value("SELECT LIST(COALESCE(STATUS, '') || ':' || CAST(VL_PARCELA AS NUMERIC(9,2)) || ':' || "
                       "BO_RECEBIDA, ' ') FROM (SELECT * FROM RECEBER ORDER BY REC_CODIGO)")
                  .toString(),
              "PARCIAL:150.00:S :262.00:N");
    EXPECT_EQ(st.Value("SELECT VL_REC_DINHEIRO FROM RECEBER WHERE REC_CODIGO = ?", {partial}).toDouble(), 150.0);
    EXPECT_EQ(st.Value("SELECT CAST(NOTA_TOT_REC_PARCIAL AS NUMERIC(9,2)) || '/' || CAST(NOTA_TOT_RESTANTE AS "
                       "NUMERIC(9,2)) || '/' || STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 10")
                  .toString(),
              "150.00/262.00/VENDA");
    EXPECT_EQ(Count("CAD_LOG WHERE LOG_TIPO = 'CHECK-OUT'"), 1);
    // Its number drawn from the generator, as every sale's and service order's, so that no other
    // document draws it too.
    const qint64 nf = st.Value("SELECT NF FROM VENDA WHERE NOTA_FISCAL = 10").toLongLong();
    EXPECT_GT(nf, 0);
    EXPECT_EQ(nf, NumbersDrawn());
}

// A stored stay without its summary, shown: the screen shows the summary of its lines and the
// document holds it, but showing the sale writes nothing; the next save stores it. Another sale
// shown after it does not carry it.
TEST_F(SaleSave, AShownStaysSummaryIsHeldByTheDocumentAndStoredByTheNextSaveOnly)
{
    Business("HOTEL");
    st.Exec("UPDATE PRODUTOS SET PROD_APTO = '101', PROD_TIPOITEM = 'APARTAMENTO', PROD_APTO_OCUPADO = 'S' WHERE "
            "COD_PRODUTO = 1");
    for (int sale : {10, 11})
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NR_ORCAMENTO, COD_CLIENTE, DT_VENDA, COD_DEPARTAMENTO, COD_CFOP, "
                "USUARIO_CODIGO, ENTRADA_SAIDA, BO_ORCAMENTO, STATUS_NOTA, TOTAL_BRUTO, TOTAL_LIQUIDO, "
                "NOTA_TOT_RESTANTE, TOTAL_SERVICO, TOTAL_DESCONTO, PC_DESCONTO, DESCONTO_SERVICO, PCDESCONTO_SERVICO, "
                "DESCONTO_PRODUTOS, NR_PARCELAS, DIAS_VENCIMENTO) VALUES (?, ?, 1, CURRENT_TIMESTAMP, 1, '5.102', 50, "
                "'SAÍDA', 'S', 'ORÇAMENTO', 412, 412, 412, 0, 0, 0, 0, 0, 0, 1, 0)",
                {sale, sale});
    // Sale 11's summary is stored: nothing to show over it.
    st.Exec("UPDATE VENDA SET NOTA_QT_HOSP = 1, NOTA_TOT_HOSP = 5 WHERE NOTA_FISCAL = 11");
    st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, TIPOVENDAITEM, COD_PRODUTO, QTDE, VL_UNIT, "
            "VL_BRUTO, VL_VENDIDO, DESCONTO, INICIO, QTDE_PESSOAS) VALUES (10, 1, 'APTO 101', 'PRODUTO', 1, 4, 103, "
            "412, 412, 0, CURRENT_TIMESTAMP, 2)");
    const auto stored = [&](int sale) {
        return st
            .Value("SELECT COALESCE(CAST(NOTA_QT_HOSP AS NUMERIC(9,2)) || '/' || CAST(NOTA_TOT_HOSP AS "
                   "NUMERIC(9,2)), 'nada') FROM VENDA WHERE NOTA_FISCAL = ?",
                   {sale})
            .toString();
    };
    TcadVendaF& f = Screen();
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(&f);
    ASSERT_EQ(f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger(), 10);
    EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown);
    EXPECT_DOUBLE_EQ(f.tbClientes->FieldByName("NOTA_QT_HOSP")->AsFloat(), 4);
    EXPECT_DOUBLE_EQ(f.tbClientes->FieldByName("NOTA_TOT_HOSP")->AsFloat(), 412);
    EXPECT_FALSE(f.tbClientes->UpdatesPending());
    EXPECT_TRUE(f.Rascunhos.Cabecalho.Pending());
    EXPECT_EQ(stored(10), "nada") << "showing the sale wrote it";

    // Another sale shown: the first one's summary is gone with it.
    CadVendaCabecalhoDados::MostraDocumento(*f.tbClientes, 11, f.Ocupado);
    f.tbClientesAfterScroll(f.tbClientes);
    EXPECT_DOUBLE_EQ(f.tbClientes->FieldByName("NOTA_TOT_HOSP")->AsFloat(), 5);
    EXPECT_FALSE(f.Rascunhos.Cabecalho.Pending());
    EXPECT_EQ(stored(10), "nada");
    EXPECT_EQ(stored(11), "1.00/5.00");

    // Back on the first, altered and saved: the summary is stored with the sale.
    CadVendaCabecalhoDados::MostraDocumento(*f.tbClientes, 10, f.Ocupado);
    f.tbClientesAfterScroll(f.tbClientes);
    EXPECT_TRUE(f.Rascunhos.Cabecalho.Pending());
    f.btnAlterarClick(nullptr);
    ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::Altered);
    vcltest::ExpectDialog("Check-In Salvo c/ Sucesso! (SEM MOV. DE ESTOQUE)");
    vcltest::ExpectDialog("Deseja imprimir o check-in agora?", mrNo);
    EXPECT_TRUE(f.GravaVenda(TcadVendaF::TGravacao{})) << vcltest::ShownTexts().join("|").toStdString();
    EXPECT_EQ(stored(10), "4.00/412.00");
    EXPECT_EQ(stored(11), "1.00/5.00");
    EXPECT_FALSE(f.Rascunhos.Cabecalho.Pending());
}

// An open stay saved (its check-in, an edit) writes no check-out log row.
TEST_F(SaleSave, AnOpenStayWritesNoCheckOutLog)
{
    Business("HOTEL");
    st.Exec("UPDATE PRODUTOS SET PROD_APTO = '12', PROD_TIPOITEM = 'APARTAMENTO' WHERE COD_PRODUTO = 1");
    TcadVendaF& f = NewSale();
    WriteHeader(*f.tbClientes, "BO_ORCAMENTO", QStringLiteral("S"));
    f.timerOrcamentoTimer(nullptr);
    vcltest::ExpectDialog("Check-In Salvo c/ Sucesso! (SEM MOV. DE ESTOQUE)");
    vcltest::ExpectDialog("Deseja imprimir o check-in agora?", mrNo);
    f.btnSalvarClick(nullptr);
    EXPECT_EQ(Count("VENDA WHERE BO_ORCAMENTO = 'S'"), 1);
    EXPECT_EQ(Count("CAD_LOG WHERE LOG_TIPO = 'CHECK-OUT'"), 0);
}

// Two stations proposing the same number each save their own: the definitive numbers come from the
// generator inside each save.
TEST_F(SaleSave, TwoStationsSavingAtOnceGetTwoNumbers)
{
    TDatabase other;
    other.Params = st.db->Params();
    other.Open();
    TcadVendaF& a = NewSale();
    std::unique_ptr<TcadVendaF> first = std::move(screen);
    TcadVendaF& b = NewSale("CANETA", &other);
    EXPECT_EQ(a.tbClientes->FieldByName("NF")->AsString(), b.tbClientes->FieldByName("NF")->AsString());
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    a.btnSalvarClick(nullptr);
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    b.btnSalvarClick(nullptr);
    EXPECT_EQ(Count("VENDA"), 2);
    EXPECT_EQ(st.Value("SELECT COUNT(DISTINCT NF) FROM VENDA").toInt(), 2);
    EXPECT_EQ(st.Value("SELECT COUNT(DISTINCT NF) FROM RECEBER").toInt(), 2);
    EXPECT_DOUBLE_EQ(Stock(), 6);
    screen.reset();
    first.reset();
}

// After the commit the first instalment already due goes to the settlement dialog, on its stored row;
// a "RETIRADA" or a later due date does not. Without the dialog it stays open.
TEST_F(SaleSave, AFirstInstalmentDueIsHandedToTheSettlementAfterTheCommit)
{
    st.Exec("UPDATE USUARIOS SET BAIXA_RECEBER = 'S' WHERE CODIGO = 50");
    dadosF->OpenUsuarios("CAIXA");
    const struct {
        const char* form;
        int days;
        bool registered;
        bool handed;
    } cases[] = {
        {"À VISTA", 0, true, true},
        {"RETIRADA", 0, true, false},
        {"À VISTA", 30, true, false},
        {"À VISTA", 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.form).arg(c.days).arg(c.registered).toStdString());
        vcltest::Reset();
        int handed = 0;
        bool stored = false;
        if (c.registered)
            PrincipalScreens::Register("TcadBaixaReceberF", [&](TprincipalF& m) {
                ++handed;
                const SalesScreens::TSettlementRequest& r = SalesScreens::SettlementRequest();
                stored = st.Value("SELECT COUNT(*) FROM RECEBER WHERE REC_CODIGO = ?", {r.RowKey}).toInt() == 1;
                EXPECT_TRUE(r.LockInterestAndDiscount);
                EXPECT_TRUE(m.BaixaDaVenda);
                EXPECT_FALSE(m.BaixaDaOS);
            });
        TcadVendaF& f = NewSale();
        CadVendaDinheiroEscrita::Altera(*f.tbParcelas, [&](TDataSet& r) {
            r.FieldByName("DT_VENCIMENTO")->SetValue(QDateTime(QDate::currentDate().addDays(c.days), QTime(0, 0)));
        });
        WriteHeader(*f.tbClientes, "FORMA_PAGAMENTO", QString(c.form));
        vcltest::ExpectDialog("Venda Salva com Sucesso!");
        f.btnSalvarClick(nullptr);
        EXPECT_EQ(handed, c.handed ? 1 : 0);
        EXPECT_EQ(stored, c.handed);
        PrincipalScreens::Unregister("TcadBaixaReceberF");
        screen.reset();
        st.Exec("DELETE FROM RECEBER");
    }
}

// The quick sale's payment fills the tab in at the closing.
TEST_F(SaleSave, TheQuickSaleChoiceFillsTheInstalmentsIn)
{
    const struct {
        int choice;
        const char* dialog;
        int rows;
    } cases[] = {
        {0, "Venda Salva com Sucesso!", 1},
        {4, "Favor escolher uma forma de pagamento!", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        vcltest::Reset();
        st.Exec("DELETE FROM RECEBER");
        TcadVendaF& f = NewSale();
        f.tbParcelas->CancelUpdates();
        main->VendaRapidaDocumento = true;
        f.FormaVendaRapida = c.choice;
        vcltest::ExpectDialog(c.dialog);
        f.btnSalvarClick(nullptr);
        EXPECT_EQ(Count("RECEBER"), c.rows);
        main->VendaRapidaDocumento = false;
        if (f.HeaderEditing()) GiveUpHeader(*f.tbClientes);
        screen.reset();
    }
}

// A reservation turned into a check-in is deleted with the document, and only when it is saved.
TEST_F(SaleSave, TheReservationGoesWithTheSavedCheckIn)
{
    st.Exec("INSERT INTO CAD_RESERVA (RESERVA_CODIGO, COD_CLIENTE, COD_PRODUTO, RESERVA_DATA, RESERVA_ENTRADA, "
            "RESERVA_SAIDA, RESERVA_VALOR) VALUES (7, 1, 1, '2026-01-02 10:00', '2026-01-05 14:00', "
            "'2026-01-06 12:00', 100)");
    st.Exec("CREATE EXCEPTION E_FALHA_RESERVA 'falha forçada'");
    st.Exec("CREATE TRIGGER T_FALHA FOR VENDAITEM ACTIVE BEFORE INSERT POSITION 90 AS BEGIN EXCEPTION "
            "E_FALHA_RESERVA; END");
    TcadVendaF& f = NewSale();
    f.ModoReserva = true;
    f.ReservaCodigo = 7;
    vcltest::ExpectDialog("");
    f.btnSalvarClick(nullptr);
    EXPECT_EQ(Count("CAD_RESERVA"), 1);
    st.Exec("DROP TRIGGER T_FALHA");
    vcltest::Reset();
    f.btnSalvarClick(nullptr);
    EXPECT_FALSE(vcltest::ShownTexts().join("|").contains("Sucesso"));
    EXPECT_EQ(Count("CAD_RESERVA"), 0);
    EXPECT_EQ(Count("VENDA"), 1);
    EXPECT_EQ(f.ReservaCodigo, -1);
}

// A closed rental asks to print and offers an NFS-e only while the NFS-e command is there.
TEST_F(SaleSave, AClosedRentalOffersAnNfseOnlyWhileItsCommandIsThere)
{
    Business("CAÇAMBAS");
    for (bool command : {false, true}) {
        SCOPED_TRACE(command);
        vcltest::Reset();
        TcadVendaF& f = NewSale();
        int nfse = 0;
        if (command) f.OfertaNFSe = [&] { ++nfse; };
        vcltest::ExpectDialog("Deseja imprimir o fechamento agora?", mrNo);
        if (command) vcltest::ExpectDialog("Deseja fazer uma NFS-E?", mrYes);
        f.btnSalvarClick(nullptr);
        EXPECT_EQ(nfse, command ? 1 : 0);
        EXPECT_FALSE(vcltest::ShownTexts().join("|").contains("Sucesso"));
        EXPECT_EQ(vcltest::PendingExpectations(), 0);
        screen.reset();
    }
}

} // namespace

TEST_F(SaleSave, GerarSpedIsTheHeadersColumnAndUntickedNeedsNoAccessKey)
{
    st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN) VALUES ('1.102', 'S', 'S')");
    TcadVendaF& f = NewSale();
    WriteHeader(*f.tbClientes, "COD_CFOP", QStringLiteral("1.102"));
    WriteHeader(*f.tbClientes, "ENTRADA_SAIDA", QStringLiteral("ENTRADA"));
    WriteHeader(*f.tbClientes, "NOTA_MODELO", QStringLiteral("55 NOTA FISCAL ELETRÔNICA"));
    f.pnlFiscalCompra->SetVisible(true);
    LinhaMuda(f, "COD_CFOP", "1.102");
    f.tbParcelas->CancelUpdates();
    CadVendaDinheiroEscrita::Acrescenta(*f.tbPagar, [&](TDataSet& r) {
        r.FieldByName("CD_CONTASPAGAR")
            ->SetAsInteger(st.Value("SELECT GEN_ID(GEN_PARCELASPAGAR_ID, 1) FROM RDB$DATABASE").toInt());
        r.FieldByName("NOTA_FISCAL")->SetValue(f.tbClientes->FieldByName("NOTA_FISCAL")->Value());
        r.FieldByName("NR_PARCELA")->SetAsInteger(1);
        r.FieldByName("VLR_PARCELA")->SetAsFloat(20);
    });

    // Ticked (the column says so), a model 55 purchase without its key is refused.
    WriteHeader(*f.tbClientes, "NOTA_GERAR_SPED", QStringLiteral("S"));
    EXPECT_TRUE(f.chkGerarSped->Checked());
    vcltest::ExpectDialog("Favor informar a chave correta ao gerar SPED!");
    f.btnSalvarClick(nullptr);
    EXPECT_TRUE(CadVendaCabecalhoEscrita::Editando(*f.tbClientes));

    // Unticked by the user, the column follows and the purchase saves outside the fiscal books.
    f.chkGerarSped->SetChecked(false);
    EXPECT_EQ(f.tbClientes->FieldByName("NOTA_GERAR_SPED")->AsString(), "N");
    vcltest::ExpectDialog("Compra Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    EXPECT_EQ(st.Value("SELECT NOTA_GERAR_SPED FROM VENDA").toString(), "N");
    EXPECT_TRUE(st.Value("SELECT QT_FISCAL FROM VENDAITEM").isNull());
}

// A header shown in browse takes a write as the document's: the header only shows it, with no
// cached change, and the save stores it over the header as read, though the header's edit and post
// came after it; the second save finds nothing of it left to write.
TEST_F(SaleSave, AHeaderValueWrittenToTheDocumentIsStoredOverTheHeaderAsRead)
{
    TcadVendaF& f = NewSale();
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown);
    const QVariant key = f.tbClientes->FieldByName("NOTA_FISCAL")->Value();
    CadVendaCabecalhoEscrita::Grava(*f.tbClientes, SaleDocumentHeader::Observation(QStringLiteral("PORTÃO AZUL")));
    EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown);
    EXPECT_FALSE(f.tbClientes->UpdatesPending());
    EXPECT_EQ(f.tbClientes->FieldByName("OBSERVACAO")->AsString(), "PORTÃO AZUL");
    EXPECT_TRUE(f.Rascunhos.Cabecalho.Pending());
    EXPECT_TRUE(st.Value("SELECT OBSERVACAO FROM VENDA").isNull());

    CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    EXPECT_TRUE(f.GravaVenda(TcadVendaF::TGravacao{}));
    EXPECT_EQ(st.Value("SELECT OBSERVACAO FROM VENDA WHERE NOTA_FISCAL = ?", {key}).toString(), "PORTÃO AZUL");
    EXPECT_EQ(f.tbClientes->FieldByName("OBSERVACAO")->AsString(), "PORTÃO AZUL");
    EXPECT_FALSE(f.Rascunhos.Cabecalho.Pending());
    EXPECT_FALSE(f.tbClientes->UpdatesPending());
}

// A header's value the document alone held, given up as the screen's cancel gives the header up
// (the header not cached), is gone: the header shows it as read and the next document's save does
// not carry it.
TEST_F(SaleSave, AHeaderValueGivenUpReachesNoLaterSave)
{
    TcadVendaF& f = NewSale();
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown);
    ASSERT_FALSE(f.tbClientes->CachedUpdates());
    CadVendaCabecalhoEscrita::Grava(*f.tbClientes, SaleDocumentHeader::Observation(QStringLiteral("PORTÃO AZUL")));
    ASSERT_TRUE(f.Rascunhos.Cabecalho.Pending());
    CadVendaColeta::DescartaCabecalho(*f.tbClientes);
    EXPECT_FALSE(f.Rascunhos.Cabecalho.Pending());
    EXPECT_TRUE(f.tbClientes->FieldByName("OBSERVACAO")->IsNull());

    f.btnNovoClick(nullptr);
    Type(f, "LAPIS");
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    EXPECT_EQ(Count("VENDA"), 2);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA WHERE OBSERVACAO IS NOT NULL").toInt(), 0);
}

// The header marked a view, with the document as its controls' writer: a series typed into its
// control reaches the document's draft while the header stays in browse with no cached change, and
// a write of the dataset itself is refused with the view's message. The save still puts the
// header in edit and posts it, so the mark is lifted for it; it writes the typed series.
TEST_F(SaleSave, AValueTypedIntoAHeaderControlOverTheViewReachesTheDocumentAndItsSave)
{
    TcadVendaF& f = NewSale();
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown);
    const QVariant key = f.tbClientes->FieldByName("NOTA_FISCAL")->Value();
    f.tbClientes->SetViewOnly(true);
    f.HabilitaTodos();
    f.edtSerie->SetFocus();
    f.edtSerie->selectAll();
    vcltest::Type(f.edtSerie, "7");
    f.tbClientes->UpdateRecord();
    // Typed over the shown document, it alters it, as typing began the dataset's edit.
    EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Altered);
    EXPECT_EQ(f.tbClientes->State(), dsBrowse);
    EXPECT_FALSE(f.tbClientes->UpdatesPending());
    EXPECT_EQ(f.tbClientes->FieldByName("NOTA_SERIE")->AsString(), "7");
    EXPECT_TRUE(f.Rascunhos.Cabecalho.Pending());
    try {
        f.tbClientes->Edit();
        ADD_FAILURE() << "a view's edit is refused";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("tbClientes: o conjunto de dados apenas mostra"))
            << e.what();
    }
    EXPECT_TRUE(st.Value("SELECT NOTA_SERIE FROM VENDA WHERE NOTA_FISCAL = ?", {key}).isNull());

    {
        TViewOnlyLift lift(*f.tbClientes);
        CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
        vcltest::ExpectDialog("Venda Salva com Sucesso!");
        EXPECT_TRUE(f.GravaVenda(TcadVendaF::TGravacao{}));
    }
    EXPECT_EQ(st.Value("SELECT NOTA_SERIE FROM VENDA WHERE NOTA_FISCAL = ?", {key}).toString(), "7");
    EXPECT_FALSE(f.Rascunhos.Cabecalho.Pending());
    f.tbClientes->SetViewOnly(false);
}

// The save stores the header with no post of it: what its work before the store writes (the
// approval, the user, the definitive number the save draws) reaches the stored row, with a value
// the document alone held, and the header is left in browse showing what was stored, with no
// cached change and nothing left in the document's draft.
TEST_F(SaleSave, TheHeadersWorkBeforeItIsStoredReachesTheStoredRowWithNoPostOfTheHeader)
{
    TcadVendaF& f = NewSale();
    int posts = 0;
    for (std::function<void(TDataSet*)>* event : {&f.tbClientes->BeforePost, &f.tbClientes->AfterPost})
        *event = [&posts, was = *event](TDataSet* d) {
            ++posts;
            if (was) was(d);
        };
    const auto stored = [&](const char* column) {
        return st.Value(QStringLiteral("SELECT %1 FROM VENDA").arg(column));
    };
    const auto shows = [&](const char* column) { return f.tbClientes->FieldByName(column)->Value(); };
    const auto left = [&] {
        EXPECT_EQ(posts, 0);
        EXPECT_FALSE(f.HeaderEditing());
        EXPECT_EQ(f.tbClientes->State(), dsBrowse);
        EXPECT_FALSE(f.tbClientes->UpdatesPending());
        EXPECT_FALSE(f.Rascunhos.Cabecalho.Pending());
    };
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    ASSERT_EQ(Count("VENDA"), 1);
    left();
    EXPECT_FALSE(stored("NF").isNull());
    EXPECT_EQ(shows("NF").toInt(), stored("NF").toInt());
    EXPECT_EQ(stored("USUARIO_CODIGO").toInt(), 50);
    EXPECT_TRUE(stored("VENDA_APROVADO").isNull());

    // The approval, asked of the company now, is the work's write; the observation the document's alone.
    st.Exec("UPDATE EMPRESA SET APROVARAPRAZO = 'S'");
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    CadVendaCabecalhoEscrita::Grava(*f.tbClientes, SaleDocumentHeader::Observation(QStringLiteral("PORTÃO AZUL")));
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    EXPECT_TRUE(f.GravaVenda(TcadVendaF::TGravacao{}));
    left();
    EXPECT_EQ(stored("VENDA_APROVADO").toString(), "N");
    EXPECT_EQ(stored("OBSERVACAO").toString(), "PORTÃO AZUL");
    EXPECT_EQ(shows("VENDA_APROVADO").toString(), "N");
    EXPECT_EQ(shows("OBSERVACAO").toString(), "PORTÃO AZUL");
    EXPECT_EQ(Count("VENDA"), 1);
}
